// Small text helpers used wherever input or configuration lines are
// normalised. CP866 texts; the argument is not changed.
#pragma once

#include <string>
#include <string_view>

// Without leading and trailing characters of code 32 or less.
std::string DelSp(std::string_view S);
// DelSp, then a-z to A-Z (Cyrillic letters keep their case).
std::string StUpCase(std::string_view S);
// Without brace comments; a "}" outside a comment is dropped too, and a "{"
// without its "}" drops the rest.
std::string DelCom(std::string_view S);
// S cut or padded with blanks to width characters (texts of a fixed-width
// block).
std::string Padded(std::string_view S, std::size_t width);

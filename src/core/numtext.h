// Number texts of the run-time library: the one formatter and the one
// reader of reals and integers that every module shares.
#pragma once

#include <string>
#include <string_view>

#include "core/rt.h"

// x right-aligned in width columns (a longer text is not cut).
//  decimals >= 0: fixed, "-" for negatives, at least "0" before the point.
//  decimals <  0: scientific, a blank or "-", one digit, ".", further digits
//                 (width-8 significant digits in all, limited to 2..18),
//                 "E", the sign and four exponent digits.
// Rounding to the last shown digit, halves away from zero.
std::string StrReal(Real x, int width, int decimals = -1);
// Integer in decimal, right-aligned in width columns.
std::string StrInt(long long v, int width = 0);

// What a number text holds: a number in range, a well-formed number beyond
// the range, or no number.
enum class NumberText { kNumber, kOutOfRange, kMalformed };

// Reads a real: leading blanks skipped, optional sign, digits with an
// optional point and fraction (at least one digit or the point), optional
// E/e and an integer exponent, nothing after. False for a malformed text or
// a value outside the 6-byte real range.
bool ValReal(std::string_view s, Real& v);
// ValReal telling a number beyond the 6-byte range from a malformed text;
// v is set only for kNumber.
NumberText RealText(std::string_view s, Real& v);
// Reads an integer: leading blanks skipped, optional sign and decimal digits,
// or "$" and hexadecimal digits; nothing after. False when malformed or
// outside -2147483648..2147483647.
bool ValInt(std::string_view s, long& v);
// ValInt telling digits beyond the range from a malformed text; v is set
// only for kNumber.
NumberText IntText(std::string_view s, long& v);

// --- number texts of the outputs of zerk render -----------------------------
// Appended to a text being made: a pixel coordinate with at most two
// decimals (trailing zeros dropped), a level value and a grid coordinate
// as the shortest texts that read back the same double and the same single
// (null for what is no number), an integer.
namespace numtext {
void PutFixed(std::string& s, double v);
void PutReal(std::string& s, double v);
void PutCoord(std::string& s, double v);
void PutInt(std::string& s, long long v);
}  // namespace numtext

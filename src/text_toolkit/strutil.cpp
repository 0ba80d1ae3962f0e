/*
 * Normalises strings by trimming, ASCII upper-casing, removing brace comments and fitting to a
 * width, each time returning a new string.
 */
#include "text_toolkit/strutil.h"

namespace {
// The cast keeps CP866 letters above 127 from turning negative where char is signed and being
// trimmed as blanks.
bool IsSpace(char c) { return static_cast<unsigned char>(c) <= 32; }
}  // namespace

std::string DelSp(std::string_view S) {
  while (!S.empty() && IsSpace(S.back())) S.remove_suffix(1);
  while (!S.empty() && IsSpace(S.front())) S.remove_prefix(1);
  return std::string(S);
}

std::string StUpCase(std::string_view S) {
  std::string s = DelSp(S);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// The index stays put after an erase, so the character that moves up is examined next: "a{b}c"
// gives "ac". Comments do not nest: "{a{b}c}" leaves "c".
std::string DelCom(std::string_view S) {
  std::string s(S);
  std::size_t i = 0;
  bool comment = false;
  while (i < s.size()) {
    if (s[i] == '}') {
      s.erase(i, 1);
      comment = false;
    }
    if (i < s.size() && (s[i] == '{' || comment)) {
      s.erase(i, 1);
      comment = true;
    } else {
      ++i;
    }
  }
  return s;
}

std::string Padded(std::string_view S, std::size_t width) {
  std::string t(S.substr(0, width));
  t.resize(width, ' ');
  return t;
}

// UTF-8 read one character at a time, as strictly as the standard asks: no
// overlong forms, no surrogates, nothing above U+10FFFF. Used at compile time
// for the _866 literals and at run time for host names, script texts and
// typed text.
#pragma once

#include <cstddef>
#include <string_view>

namespace utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
  char32_t code = kReplacement;
  std::size_t size = 0;  // bytes taken
  bool ok = false;
};

// The character at the start of s (not empty). A bad sequence - a byte that
// starts none, a lead byte without all its continuation bytes, an overlong
// form, a surrogate, a code above U+10FFFF - is one replacement character over
// the lead byte and the continuation bytes that could still have made a good
// one, so the byte that broke the sequence is read afresh.
constexpr Decoded Decode(std::string_view s) {
  const auto at = [s](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = at(0);
  if (b < 0x80) return {b, 1, true};
  std::size_t extra = 0;
  char32_t code = 0;
  // The range of the first continuation byte rules out the overlong forms,
  // the surrogates and the codes above U+10FFFF.
  unsigned char lo = 0x80, hi = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    extra = 1;
    code = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    extra = 2;
    code = b & 0x0F;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    extra = 3;
    code = b & 0x07;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return {kReplacement, 1, false};
  }
  for (std::size_t k = 1; k <= extra; ++k) {
    if (k >= s.size() || at(k) < lo || at(k) > hi) return {kReplacement, k, false};
    code = (code << 6) | (at(k) & 0x3F);
    lo = 0x80;
    hi = 0xBF;
  }
  return {code, extra + 1, true};
}

}  // namespace utf8

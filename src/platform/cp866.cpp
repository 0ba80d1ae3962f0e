/*
 * Converts text between a one-byte code page and UTF-8. ToUtf8 sends each byte through AppendUtf8,
 * which looks it up in kToUnicode; FromUtf8 decodes one sequence at a time and asks FromUnicode
 * for the byte. The way back is lossy: a character with no byte becomes '?'.
 */
#include "platform/cp866.h"

namespace cp866 {

namespace {
constexpr std::array<char32_t, 256> MakeTable() {
  std::array<char32_t, 256> t{};
  for (int i = 0; i < 32; ++i) t[i] = detail::kLow[i];
  for (int i = 32; i < 127; ++i) t[i] = static_cast<char32_t>(i);
  t[127] = 0x2302;
  for (int i = 0; i < 128; ++i) t[128 + i] = detail::kHigh[i];
  return t;
}
}  // namespace

const std::array<char32_t, 256> kToUnicode = MakeTable();

void AppendUtf8(std::string& out, unsigned char b) {
  char32_t c = b == 0 ? U' ' : kToUnicode[b];
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // Two bytes carry 5 and 6 bits: U+0416 gives 0xD0 0x96.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (unsigned char b : text) AppendUtf8(out, b);
  return out;
}

std::string FromUtf8(std::string_view s) {
  std::string out;
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // Stays '?' for a stray continuation byte or a two- or three-byte sequence cut off by the end
    // of the text; only one byte is then skipped.
    char32_t cp = '?';
    std::size_t n = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) {
      cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
      n = 2;
    } else if ((c & 0xF0) == 0xE0 && i + 2 < s.size()) {
      cp = ((c & 0x0F) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6) |
           (static_cast<unsigned char>(s[i + 2]) & 0x3F);
      n = 3;
    } else if ((c & 0xF8) == 0xF0) {
      n = 4;
    }
    int b = cp < 0x80 ? static_cast<int>(cp) : FromUnicode(cp);
    out += static_cast<char>(b < 0 ? '?' : b);
    i += n;
  }
  return out;
}

}  // namespace cp866

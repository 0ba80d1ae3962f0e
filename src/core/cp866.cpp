/*
 * Run-time conversion between CP866 and UTF-8. ToUtf8 sends each byte through AppendUtf8, which
 * looks it up in a table built from the same arrays that FromUnicode searches. FromUtf8 goes back
 * one decoded sequence at a time.
 */
#include "core/cp866.h"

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
  // Byte 0 is written as a blank, so FromUtf8 reads it back as 0x20.
  char32_t c = b == 0 ? U' ' : kToUnicode[b];
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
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
  for (std::size_t i = 0; i < s.size();) {
    const utf8::Decoded d = utf8::Decode(s.substr(i));
    const int b = d.ok ? FromUnicode(d.code) : -1;
    out += static_cast<char>(b < 0 ? '?' : b);
    // Decode takes at least one byte even from a bad sequence, so the loop ends.
    i += d.size;
  }
  return out;
}

}  // namespace cp866

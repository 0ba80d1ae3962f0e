// Code page 866: the program's character set. Sources hold UTF-8 literals;
// the _866 suffix turns them into CP866 bytes at compile time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/utf8.h"

namespace cp866 {

// Unicode code point of every CP866 byte (0x00-0x1F as the PC shows them:
// the control glyphs of the VGA font).
extern const std::array<char32_t, 256> kToUnicode;

// The CP866 byte of a code point, or -1 when the code page has none.
constexpr int FromUnicode(char32_t c);

// Whole-text conversions; characters without a CP866 byte, and each bad
// UTF-8 sequence, become '?'.
std::string FromUtf8(std::string_view utf8);
std::string ToUtf8(std::string_view text);
// Appends the UTF-8 form of one CP866 byte.
void AppendUtf8(std::string& out, unsigned char b);

// --- compile-time conversion --------------------------------------------

namespace detail {
inline constexpr char32_t kHigh[128] = {
    // 0x80-0xAF: А..Я, а..п
    0x410, 0x411, 0x412, 0x413, 0x414, 0x415, 0x416, 0x417, 0x418, 0x419, 0x41A, 0x41B, 0x41C, 0x41D, 0x41E, 0x41F,
    0x420, 0x421, 0x422, 0x423, 0x424, 0x425, 0x426, 0x427, 0x428, 0x429, 0x42A, 0x42B, 0x42C, 0x42D, 0x42E, 0x42F,
    0x430, 0x431, 0x432, 0x433, 0x434, 0x435, 0x436, 0x437, 0x438, 0x439, 0x43A, 0x43B, 0x43C, 0x43D, 0x43E, 0x43F,
    // 0xB0-0xDF: shades and box drawing
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C,
    0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518,
    0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // 0xE0-0xEF: р..я
    0x440, 0x441, 0x442, 0x443, 0x444, 0x445, 0x446, 0x447, 0x448, 0x449, 0x44A, 0x44B, 0x44C, 0x44D, 0x44E, 0x44F,
    // 0xF0-0xFF
    0x401, 0x451, 0x404, 0x454, 0x407, 0x457, 0x40E, 0x45E, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0,
    0x00A0};

inline constexpr char32_t kLow[32] = {0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                                      0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                                      0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                                      0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

template <std::size_t N>
struct Utf8Lit {
  char s[N]{};
  consteval Utf8Lit(const char (&a)[N]) {
    for (std::size_t i = 0; i < N; ++i) s[i] = a[i];
  }
};

template <std::size_t N>
struct Cp866Lit {
  char s[N]{};
  std::size_t len = 0;
  constexpr std::string_view view() const { return {s, len}; }
};

template <std::size_t N>
consteval Cp866Lit<N> Convert(const Utf8Lit<N>& in) {
  Cp866Lit<N> out{};
  const std::string_view text(in.s, N - 1);
  for (std::size_t i = 0; i < text.size();) {
    const utf8::Decoded d = utf8::Decode(text.substr(i));
    if (!d.ok) throw "malformed UTF-8 in a literal";
    int b = FromUnicode(d.code);
    if (b < 0) throw "character without a CP866 byte in a literal";
    out.s[out.len++] = static_cast<char>(b);
    i += d.size;
  }
  return out;
}

template <Utf8Lit L>
inline constexpr auto kStore = Convert(L);
}  // namespace detail

constexpr int FromUnicode(char32_t c) {
  if (c < 0x80) return static_cast<int>(c);
  for (int i = 0; i < 128; ++i)
    if (detail::kHigh[i] == c) return 0x80 + i;
  for (int i = 1; i < 32; ++i)
    if (detail::kLow[i] == c) return i;
  if (c == 0x2302) return 0x7F;
  return -1;
}

}  // namespace cp866

// "Построить"_866 is the CP866 text as a string_view into static storage.
template <cp866::detail::Utf8Lit L>
constexpr std::string_view operator""_866() {
  return cp866::detail::kStore<L>.view();
}

/*
 * Pins how one call of utf8::Decode reads the start of a byte string: the code it finds, the bytes
 * it takes and whether they were well formed. One table walks the edges of each sequence length
 * and the ways a sequence can be bad. A second test holds the decoder to working in constant
 * expressions.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/utf8.h"

namespace {

constexpr char32_t kBad = utf8::kReplacement;

TEST(Utf8, DecodesOneCharacterOrOneBadSequence) {
  struct Case {
    // A std::string carries its length, so the NUL case is one byte rather than an empty text.
    // Literals such as "\xC3" "A" are split because a hex escape would otherwise take the A as
    // another digit.
    std::string bytes;
    char32_t code;
    // The bytes taken, which is where a caller goes on. "\xE2\x82" before "A" takes 2 and leaves
    // the A to be read; "\xED\xA0\x80" takes 1, since A0 cannot follow ED.
    std::size_t size;
    bool ok;
    const char* what;
  } cases[] = {
      {"A", U'A', 1, true, "ASCII"},
      {std::string(1, '\0'), 0, 1, true, "NUL"},
      {"\x7F", 0x7F, 1, true, "last one-byte code"},
      {"\xC2\x80", 0x80, 2, true, "first two-byte code"},
      {"\xD0\x96", 0x416, 2, true, "Ж"},
      {"\xDF\xBF", 0x7FF, 2, true, "last two-byte code"},
      {"\xE0\xA0\x80", 0x800, 3, true, "first three-byte code"},
      {"\xE2\x95\x90", 0x2550, 3, true, "═"},
      {"\xED\x9F\xBF", 0xD7FF, 3, true, "just below the surrogates"},
      {"\xEE\x80\x80", 0xE000, 3, true, "just above the surrogates"},
      {"\xEF\xBF\xBF", 0xFFFF, 3, true, "last three-byte code"},
      {"\xF0\x90\x80\x80", 0x10000, 4, true, "first four-byte code"},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4, true, "last code"},
      {"\xD0\x96rest", 0x416, 2, true, "only the first character"},
      // Bytes that start no sequence.
      {"\x80", kBad, 1, false, "a lone continuation byte"},
      {"\xBF\xBF", kBad, 1, false, "continuation bytes, one at a time"},
      {"\xC0\x80", kBad, 1, false, "overlong NUL"},
      {"\xC1\xBF", kBad, 1, false, "overlong two-byte form"},
      {"\xF5\x80\x80\x80", kBad, 1, false, "lead byte above U+10FFFF"},
      {"\xFE", kBad, 1, false, "0xFE"},
      {"\xFF", kBad, 1, false, "0xFF"},
      // Lead bytes whose sequence breaks off: the good part is taken, the
      // byte that broke it is not.
      {"\xC3", kBad, 1, false, "two-byte lead at the end"},
      {"\xC3"
       "A",
       kBad, 1, false, "two-byte lead before ASCII"},
      {"\xC3\xC3\xA9", kBad, 1, false, "two-byte lead before a lead"},
      {"\xE2\x82", kBad, 2, false, "three-byte sequence cut after two"},
      {"\xE2\x82"
       "A",
       kBad, 2, false, "three-byte sequence broken by ASCII"},
      {"\xF0\x9F\x98", kBad, 3, false, "four-byte sequence cut after three"},
      {"\xE9.XY", kBad, 1, false, "Latin-1 byte in a name"},
      // Forms the first continuation byte rules out.
      {"\xE0\x80\x80", kBad, 1, false, "overlong three-byte form"},
      {"\xE0\x9F\xBF", kBad, 1, false, "overlong U+07FF"},
      {"\xED\xA0\x80", kBad, 1, false, "first surrogate"},
      {"\xED\xBF\xBF", kBad, 1, false, "last surrogate"},
      {"\xF0\x80\x80\x80", kBad, 1, false, "overlong four-byte form"},
      {"\xF0\x8F\xBF\xBF", kBad, 1, false, "overlong U+FFFF"},
      {"\xF4\x90\x80\x80", kBad, 1, false, "U+110000"},
  };
  // For D0 96 the low five bits of the first byte give 0x10 and the low six of the second 0x16, so
  // the code is 0x10 * 64 + 0x16 = 0x416.
  for (const Case& c : cases) {
    const utf8::Decoded d = utf8::Decode(c.bytes);
    EXPECT_EQ(d.code, c.code) << c.what;
    EXPECT_EQ(d.size, c.size) << c.what;
    EXPECT_EQ(d.ok, c.ok) << c.what;
  }
}

TEST(Utf8, DecodesAtCompileTime) {
  // A failure here stops the build, so Decode has to stay constexpr for good and bad input alike.
  static_assert(utf8::Decode("\xD0\xAF").code == 0x42F);
  static_assert(!utf8::Decode("\xED\xA0\x80").ok);
}

}  // namespace

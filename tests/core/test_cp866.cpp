#include <gtest/gtest.h>

#include "core/cp866.h"

namespace {

TEST(Cp866, LiteralsConvertAtCompileTime) {
  constexpr std::string_view s = "Построить"_866;
  static_assert(s.size() == 9);
  EXPECT_EQ(s, "\x8F\xAE\xE1\xE2\xE0\xAE\xA8\xE2\xEC");
  // Look-alike Latin letters stay Latin bytes.
  EXPECT_EQ("TOЛЬKO HA ЭKPAH"_866, "TO\x8B\x9CKO HA \x9DKPAH");
  EXPECT_EQ("═║╔╗╝╚"_866, "\xCD\xBA\xC9\xBB\xBC\xC8");
  EXPECT_EQ("ё№"_866, "\xF1\xFC");
}

TEST(Cp866, RoundTripsEveryPrintableByte) {
  for (int b = 32; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    EXPECT_EQ(cp866::FromUtf8(cp866::ToUtf8(one)), one) << b;
  }
  EXPECT_EQ(cp866::FromUtf8("中"), "?");
}

TEST(Cp866, EachBadUtf8SequenceIsOneQuestionMark) {
  struct Case {
    const char* utf8;
    const char* want;
  } cases[] = {
      {"caf\xE9.XY", "caf?.XY"},  // a Latin-1 name keeps the bytes after the bad one
      {"\xE2\x82"
       "A",
       "?A"},                       // a sequence broken off
      {"\xC0\x80", "??"},           // overlong NUL: no NUL byte
      {"\xED\xA0\x80", "???"},      // a surrogate
      {"\xF0\x9F\x98\x80!", "?!"},  // a good four-byte character CP866 lacks
      {"\xD0\x94\xC3", "\x84?"},    // Д, then a lead byte at the end
  };
  for (const Case& c : cases) EXPECT_EQ(cp866::FromUtf8(c.utf8), c.want) << c.utf8;
}

}  // namespace

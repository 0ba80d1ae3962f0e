/*
 * Checks the conversion between UTF-8 and CP866 both ways, in literals at compile time and in
 * strings at run time.
 */
#include "platform/cp866.h"

#include <gtest/gtest.h>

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
  // The three UTF-8 bytes of a character outside CP866 become one question mark.
  EXPECT_EQ(cp866::FromUtf8("中"), "?");
}

}  // namespace

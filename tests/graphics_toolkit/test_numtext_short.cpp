/*
 * Checks that number texts are shortened to two exponent digits. SetCprc stores the formatter's
 * exponent class in the shared gs.Cprc, and DelZero cuts by that class, so the class has to be set
 * first.
 */
#include <gtest/gtest.h>

#include "core/numtext.h"
#include "graphics_toolkit/gscr.h"
#include "graphics_toolkit/numtext_short.h"

namespace {

TEST(ShortNumberText, TheFormatterWritesFourDigitExponents) {
  ResetGrphScr();
  gs.Cprc = 7;
  SetCprc();
  EXPECT_EQ(gs.Cprc, 1);
}

// Class 1 drops two exponent zeros and class 2 four; class 0 already has two exponent digits and
// loses two mantissa digits instead, " 1.2345E+01" becoming " 1.23E+01".
TEST(ShortNumberText, DelZeroCutsByExponentClass) {
  struct Case {
    Byte cprc;
    const char* in;
    Byte nn;
    const char* out;
  } cases[] = {
      {1, " 1.23E+0001", 11, " 1.23E+01"},   {1, "-1.23E+0001", 11, "-1.23E+01"},
      {1, " 9.99E-0037", 11, " 9.99E-37"},   {0, " 1.2345E+01", 11, " 1.23E+01"},
      {0, "-1.2345E-07", 11, "-1.23E-07"},   {2, " 1.23E+000001", 13, " 1.23E+01"},
      {2, "-4.56E-000012", 13, "-4.56E-12"}, {1, " 1.234567E+0012", 15, " 1.234567E+12"},
  };
  for (const auto& c : cases) {
    gs.Cprc = c.cprc;
    std::string st = c.in;
    DelZero(st, c.nn);
    EXPECT_EQ(st, c.out) << "class " << int(c.cprc) << " " << c.in;
  }
}

TEST(ShortNumberText, FormatterTextsShortenToTwoExponentDigits) {
  ResetGrphScr();
  SetCprc();
  struct Case {
    Real v;
    const char* out;
  } cases[] = {{12.3, " 1.23E+01"}, {-12.3, "-1.23E+01"}, {0.000123, " 1.23E-04"}, {0, " 0.00E+00"}};
  for (const auto& c : cases) {
    std::string st = StrReal(c.v, 11);
    DelZero(st, 11);
    EXPECT_EQ(st, c.out) << c.v;
  }
}

}  // namespace

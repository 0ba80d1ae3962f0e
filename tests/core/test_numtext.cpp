/*
 * Pins how numbers become text and how text becomes numbers, mostly through tables of cases.
 * Formatting is compared character by character, and reading is compared with fixed values and,
 * for some 20000 generated decimals, with strtod. Two families of readers are held against each
 * other: ValReal and ValInt answer yes or no, while RealText and IntText also say why a text was
 * refused. The last test covers rounding and the range checks that throw RunError.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/numtext.h"

namespace {

// With decimals at -1 the number is written with an exponent; from 0 up it is written in fixed
// form with that many decimals. The width is a minimum that blanks on the left fill up.
struct RealCase {
  double x;
  int width, decimals;
  const char* text;
};

TEST(StrReal, FormatsLikeTheFiles) {
  // In the exponent form the width sets the digits: a sign place, one digit, the point and
  // "E+0000" take 9 of 12 places, which leaves 3 decimals. Width 15 leaves 6 and width 10 leaves
  // 1; width 4 still gets 1 and so yields 10 characters.
  const RealCase cases[] = {
      {1.0, 12, -1, " 1.000E+0000"},
      {0.75, 12, -1, " 7.500E-0001"},
      {2.5, 12, -1, " 2.500E+0000"},
      {1000, 12, -1, " 1.000E+0003"},
      {0, 12, -1, " 0.000E+0000"},
      {-12.3456, 12, -1, "-1.235E+0001"},
      {9.9996, 12, -1, " 1.000E+0001"},
      {123.4568, 15, -1, " 1.234568E+0002"},
      {0.125, 10, -1, " 1.3E-0001"},
      {1.0, 4, -1, " 1.0E+0000"},  // at least 2 digits
      {12.3, 11, -1, " 1.23E+0001"},
      {-0.5, 0, 2, "-0.50"},
      {2.675, 0, 1, "2.7"},
      {0.125, 0, 2, "0.13"},  // exact half away from zero
      {99.95, 8, 1, "   100.0"},
      {7, 0, 0, "7"},
      {-3.2, 6, 0, "    -3"},
      {123456789, 3, 0, "123456789"},  // never cut
  };
  for (const auto& c : cases) EXPECT_EQ(StrReal(c.x, c.width, c.decimals), c.text) << c.x;
}

TEST(ValReal, AcceptsTheEditorSyntax) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // Leading blanks pass but a trailing one does not. 1e50 is well formed and refused for its size,
  // while 1e-45 is accepted and reads as 0.
  const Case cases[] = {
      {".5", true, 0.5},  {"  -1.25e2", true, -125}, {"1E-3", true, 0.001},    {"+7", true, 7},    {"1.", true, 1},
      {"1e50", false, 0}, {"1E", false, 0},          {"1,5", false, 0},        {"", false, 0},     {"-", false, 0},
      {"1 ", false, 0},   {"e5", false, 0},          {"1.7e38", true, 1.7e38}, {"1e-45", true, 0},
  };
  for (const auto& c : cases) {
    // No case expects -99, so a reader that reports success without storing a value is caught.
    Real v = -99;
    EXPECT_EQ(ValReal(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
}

// Every decimal reads as strtod rounds it: short ones, long ones, with and
// without exponents, at the edges of the exact powers of ten.
TEST(ValReal, ReadsDecimalsAsStrtodRoundsThem) {
  // The fixed texts aim at rounding edges: 9007199254740993 is 2^53 + 1, halfway between two
  // doubles, and 1e22 is the last power of ten that a double holds exactly. 3.4028235e38 takes the
  // refusal branch below.
  std::vector<std::string> texts = {"0.1",
                                    "0.3",
                                    "2.675",
                                    "123456789012345",
                                    "1234567890123456",
                                    "9007199254740993",
                                    "0.000000",
                                    "-0.000000",
                                    "1e22",
                                    "1e23",
                                    "1.5e-22",
                                    "1.5e-23",
                                    "3.4028235e38",
                                    "4.9406564584124654e-20",
                                    "0.1e1",
                                    "100000000000000e8",
                                    "7.",
                                    "1E+0002",
                                    " 1.000E+0000",
                                    "-1.25E-0001",
                                    "000000000000000001.5"};
  unsigned x = 12345;
  // Unsigned arithmetic wraps without error, and the fixed seed makes the same texts on each run,
  // so a failure can be repeated.
  auto next = [&x] { return x = x * 1103515245u + 12345u; };
  for (int k = 0; k < 20000; ++k) {
    std::string t = std::to_string(next() % 100000000u);
    // The point may fall anywhere from before the first digit to after the last: for "123", 0
    // gives ".123", 1 gives "1.23", and 3 leaves the text without a point.
    const std::size_t dot = next() % (t.size() + 1);
    if (dot < t.size()) t.insert(dot, 1, '.');
    if (next() % 4 == 0) t += (next() % 2 ? "e-" : "E+") + std::to_string(next() % 40);
    texts.push_back((next() % 3 == 0 ? "-" : "") + t);
  }
  for (const std::string& t : texts) {
    const double want = std::strtod(t.c_str(), nullptr);
    Real v = -99;
    // strtod reads a wider range than Real, so its result decides whether ValReal has to refuse
    // the text.
    if (!RealFits(want)) {
      EXPECT_FALSE(ValReal(t, v)) << t;
      continue;
    }
    ASSERT_TRUE(ValReal(t, v)) << t;
    // The comparison is exact, with no tolerance. Magnitudes under kRealMin must come out as zero;
    // -0.0 equals 0.0 here, so the sign of a zero is not tested.
    EXPECT_EQ(v, std::fabs(want) < kRealMin ? 0.0 : want) << t;
  }
}

TEST(ValInt, DecimalAndHexadecimal) {
  struct Case {
    const char* text;
    bool ok;
    long value;
  };
  // "$" starts a hexadecimal number in either case of letters: $1A is 1 * 16 + 10 = 26. The limit
  // is that of 32 bits even where long is wider, so 2147483648 is refused.
  const Case cases[] = {{"$1A", true, 26},        {" -32768", true, -32768}, {"+12", true, 12},
                        {"12x", false, 0},        {"$", false, 0},           {"", false, 0},
                        {"2147483648", false, 0}, {"$ff", true, 255}};
  for (const auto& c : cases) {
    long v = -99;
    EXPECT_EQ(ValInt(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

// What a text that is no number in range is: beyond the range, or no
// number at all.
TEST(NumberText, TellsANumberBeyondTheRangeFromAMalformedText) {
  struct Case {
    const char* text;
    NumberText real, integer;
  };
  // A malformed text outranks a large one: "99999999999x" is malformed although its digits alone
  // pass the integer range. The same text can also differ by reader, as "1.7e38" is a real but no
  // integer.
  const Case cases[] = {
      {"12", NumberText::kNumber, NumberText::kNumber},
      {"1e308", NumberText::kOutOfRange, NumberText::kMalformed},
      {"-1.8e38", NumberText::kOutOfRange, NumberText::kMalformed},
      {"1e400", NumberText::kOutOfRange, NumberText::kMalformed},
      {"1.7e38", NumberText::kNumber, NumberText::kMalformed},
      {"99999999999999999999", NumberText::kNumber, NumberText::kOutOfRange},
      {"2147483648", NumberText::kNumber, NumberText::kOutOfRange},
      {"-2147483648", NumberText::kNumber, NumberText::kNumber},
      {"$123456789", NumberText::kMalformed, NumberText::kOutOfRange},
      {"99999999999x", NumberText::kMalformed, NumberText::kMalformed},
      {"1e", NumberText::kMalformed, NumberText::kMalformed},
      {"", NumberText::kMalformed, NumberText::kMalformed},
  };
  for (const Case& c : cases) {
    Real r = -99;
    long n = -99;
    EXPECT_EQ(RealText(c.text, r), c.real) << c.text;
    EXPECT_EQ(IntText(c.text, n), c.integer) << c.text;
    // The yes-or-no readers must agree with the detailed ones: true for kNumber, false for both
    // other answers.
    EXPECT_EQ(ValReal(c.text, r), c.real == NumberText::kNumber) << c.text;
    EXPECT_EQ(ValInt(c.text, n), c.integer == NumberText::kNumber) << c.text;
  }
}

TEST(Rounding, HalvesGoToEvenAndRangesAreChecked) {
  EXPECT_EQ(Round(2.5), 2);
  EXPECT_EQ(Round(3.5), 4);
  EXPECT_EQ(Round(-2.5), -2);
  EXPECT_EQ(ToInt(Round(32767.4)), 32767);
  // 32767.5 lies between 32767 and the even 32768, so it rounds up and leaves the range of ToInt;
  // 32767.4 above still fits.
  EXPECT_THROW(ToInt(Round(32767.5)), RunError);
  EXPECT_THROW(ToByte(-1), RunError);
  EXPECT_THROW(ChkReal(1e39), RunError);
  // Too small is no error, unlike too large: the value becomes zero.
  EXPECT_EQ(ChkReal(1e-40), 0.0);
  try {
    ToInt(40000);
  } catch (const RunError& e) {
    EXPECT_EQ(e.code, 201);
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <string>

#include "model/state.h"
#include "shell/params.h"

namespace {

struct ParamsCase {
  const char* Drv;
  bool printer;
  Integer grDriver, grMode;
  Real sf0;
  Integer TicsX, TicsY;
};

const ParamsCase kCases[] = {
    {"EGA", false, 3, 1, 0.68, 0, 0},        {"VGA", false, 9, 2, 1.0, 0, 0},
    {"SVGALO", false, 34, 3, 1.0, 0, 0},     {"SVGAMED", false, 33, 3, 1.0, 0, 0},
    {"SVGAHI", false, 33, 4, 1.0, 0, 0},     {"EGA", true, 3, 1, 0.618, 49, 30},      // 30.42
    {"VGA", true, 9, 2, 0.415, 49, 20},                                               // 20.43
    {"SVGALO", true, 34, 3, 0.415, 62, 26},                                           // 25.54
    {"SVGAMED", true, 33, 3, 0.415, 62, 26}, {"SVGAHI", true, 33, 4, 0.415, 79, 33},  // 32.69
};

class GraphParams : public ::testing::TestWithParam<ParamsCase> {};

TEST_P(GraphParams, FollowTheDriverAndTheOutputMedium) {
  const ParamsCase& c = GetParam();
  GraphParamsType p{0, 0, 0.0, 7, 7};
  SetGraphParams(c.Drv, c.printer ? Output::kPrinter : Output::kScreenOnly, p);
  EXPECT_EQ(p.grDriver, c.grDriver);
  EXPECT_EQ(p.grMode, c.grMode);
  EXPECT_DOUBLE_EQ(p.sf0, c.sf0);
  EXPECT_EQ(p.TicsX, c.TicsX);
  EXPECT_EQ(p.TicsY, c.TicsY);
}

INSTANTIATE_TEST_SUITE_P(Table, GraphParams, ::testing::ValuesIn(kCases));

// A driver name outside the table keeps driver, mode and printer ticks; the
// factor still follows the medium and the mode kept.
TEST(GraphParamsUnknownDriver, KeepsWhatItCannotDecide) {
  GraphParamsType p{9, 2, 0.5, 49, 20};
  SetGraphParams("CGA", Output::kPrinter, p);
  EXPECT_EQ(p.grDriver, 9);
  EXPECT_EQ(p.grMode, 2);
  EXPECT_DOUBLE_EQ(p.sf0, 0.415);
  EXPECT_EQ(p.TicsX, 49);
  EXPECT_EQ(p.TicsY, 20);

  GraphParamsType q{3, 1, 0.5, 49, 30};
  SetGraphParams("", Output::kScreenOnly, q);
  EXPECT_EQ(q.grMode, 1);
  EXPECT_DOUBLE_EQ(q.sf0, 0.68);
  EXPECT_EQ(q.TicsX, 0);
  EXPECT_EQ(q.TicsY, 0);
}

// Only the exact words count: a medium that is not "TOЛЬKO HA ЭKPAH" byte for
// byte (here typed with Cyrillic letters) is printer output.
TEST(GraphParamsMedium, OnlyTheStoredScreenWordMeansScreen) {
  EXPECT_DOUBLE_EQ(BaseFactor(Setting<Output>::Read("ТОЛЬКО НА ЭКРАН"_866).Value(), 1), 0.618);
  EXPECT_DOUBLE_EQ(BaseFactor(Output::kScreenOnly, 1), 0.68);
  EXPECT_DOUBLE_EQ(BaseFactor(Output::kScreenOnly, 4), 1.0);
}

}  // namespace

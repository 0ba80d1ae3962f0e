/*
 * Table-driven checks of three string helpers on plain and CP866 text. Each test walks pairs of
 * input and expected output, and a mismatch also prints the input.
 */
#include <gtest/gtest.h>

#include "core/cp866.h"
#include "text_toolkit/strutil.h"

namespace {

struct Case {
  std::string in, out;
};

TEST(StrUtil, DelSp) {
  // The explicit length 9 keeps the leading NUL, at which a plain literal would end.
  const Case cases[] = {
      {"  abc  ", "abc"},
      {"     ", ""},
      {"", ""},
      {std::string("\0\t a b\r\n\x1F", 9), "a b"},
      {"\xFF"
       "x\xA0",
       "\xFF"
       "x\xA0"},  // codes above 32 stay
      {std::string(" Стиль "_866), std::string("Стиль"_866)},
  };
  for (const Case& c : cases) EXPECT_EQ(DelSp(c.in), c.out) << c.in;
}

TEST(StrUtil, StUpCase) {
  // Outer blanks go too, while Cyrillic bytes keep their case.
  const Case cases[] = {
      {" auto ", "AUTO"},
      {"AuTo", "AUTO"},
      {std::string("ВКЛ."_866), std::string("ВКЛ."_866)},
      {std::string("авто"_866), std::string("авто"_866)},
      {"a-z{}", "A-Z{}"},
  };
  for (const Case& c : cases) EXPECT_EQ(StUpCase(c.in), c.out) << c.in;
}

TEST(StrUtil, DelCom) {
  // Comments do not nest: in "x{y{z}w}v" the first "}" closes the comment, w survives and the
  // stray "}" is dropped.
  const Case cases[] = {
      {std::string("EGA   { Устанавливаемый граф.драйвер }"_866), "EGA   "},
      {"a}b", "ab"},
      {"x{y{z}w}v", "xwv"},
      {"abc{def", "abc"},
      {"", ""},
      {"{}", ""},
      {"}{a}b", "b"},
      {"a{b}c{d}e", "ace"},
      {"}}", "}"},  // the "}" right after a deleted one is passed over
  };
  for (const Case& c : cases) EXPECT_EQ(DelCom(c.in), c.out) << c.in;
}

}  // namespace

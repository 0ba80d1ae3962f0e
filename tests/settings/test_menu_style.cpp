#include "settings/menu_style.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(IsLevelText, AcceptsAutoAndNumbersOnly) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"AUTO", true},   {"0", true},     {"-1.5", true},  {"1E3", true}, {".5", true},
      {"  2", true},    {"auto", false},  // the caller upper-cases first
      {"1,5", false},   {"", false},      {"?", false},   {"1E", false}, {"AUTO1", false},
      {"1e50", false},  // beyond the 6-byte real
  };
  for (const Case& c : cases) EXPECT_EQ(IsLevelText(c.text), c.ok) << '"' << c.text << '"';
}

}  // namespace

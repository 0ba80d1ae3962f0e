/*
 * Checks the two steps that turn a headless script into keyboard input. Single key names must give
 * the character and scan code a PC keyboard reports, and whole scripts must parse into entries in
 * their written order.
 */
#include "platform/front/headless.h"

#include <gtest/gtest.h>

namespace {

TEST(Script, KeyNamesGivePcCodes) {
  struct Case {
    const char* name;
    int ch, scan;
  };
  const Case cases[] = {{"Enter", 13, 28}, {"Esc", 27, 1},    {"Up", 0, 72},      {"F1", 0, 59},
                        {"F10", 0, 68},    {"Alt+1", 0, 120}, {"Alt+9", 0, 128},  {"Ins", 0, 82},
                        {"Del", 0, 83},    {"Ctrl+Enter", 10, 28}, {"Shift+Ins", '0', 82},
                        {"Ctrl+Y", 25, 21}, {"+", '+', 0},   {"Д", 0x84, 0}};
  for (const auto& c : cases) {
    pc::KeyStroke k;
    ASSERT_TRUE(front::ParseKeyName(c.name, k)) << c.name;
    EXPECT_EQ(k.ch, c.ch) << c.name;
    // A scan code is compared only where the character is 0, as there it alone tells the keys
    // apart.
    if (c.ch == 0) {
      EXPECT_EQ(k.scan, c.scan) << c.name;
    }
  }
  pc::KeyStroke k;
  EXPECT_FALSE(front::ParseKeyName("F11", k));
  EXPECT_FALSE(front::ParseKeyName("Return", k));
}

TEST(Script, CommandsAndErrors) {
  std::vector<front::ScriptEntry> e;
  std::string err;
  ASSERT_TRUE(front::ParseScript("# c\n\nkey Down Enter\ntype a b\ntext s.txt\ntypeahead Esc\n", e, err));
  // Two keys, three typed characters with the blank counted, one text and one typeahead make
  // seven.
  ASSERT_EQ(e.size(), 7u);
  EXPECT_EQ(e[2].key.ch, 'a');
  EXPECT_EQ(e[3].key.ch, ' ');
  EXPECT_EQ(e[5].kind, front::ScriptEntry::kText);
  EXPECT_EQ(e[6].kind, front::ScriptEntry::kTypeahead);
  EXPECT_FALSE(front::ParseScript("key Bogus\n", e, err));
  EXPECT_NE(err.find("line 1"), std::string::npos);
  EXPECT_FALSE(front::ParseScript("press Enter\n", e, err));
}

}  // namespace

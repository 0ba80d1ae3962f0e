#include <curses.h>
#include <gtest/gtest.h>

#include <string>

#include "front/keys_tty.h"

namespace {

using front::DecodeTtyInput;
using front::TtyCodesFromUtf8;

// Keys by their names on the keyboard ("Up", "F1", "Alt+2", "Enter",
// "Ctrl+Y", "Shift+Ins"), a printable character as itself and any other
// character by its CP866 code ("#134"), joined by blanks.
std::string Name(const pc::KeyStroke& k) {
  struct Named {
    int code;
    const char* name;
  };
  static const Named kExtended[] = {{15, "Shift+Tab"}, {71, "Home"},  {72, "Up"},  {73, "PgUp"},
                                    {75, "Left"},      {77, "Right"}, {79, "End"}, {80, "Down"},
                                    {81, "PgDn"},      {82, "Ins"},   {83, "Del"}};
  static const Named kControls[] = {{8, "Backspace"}, {9, "Tab"},     {10, "Ctrl+Enter"}, {13, "Enter"},
                                    {25, "Ctrl+Y"},   {26, "Ctrl+Z"}, {27, "Esc"}};
  if (k.ch == 0) {
    if (k.scan >= 59 && k.scan <= 68) return "F" + std::to_string(k.scan - 58);
    if (k.scan >= 120 && k.scan <= 128) return "Alt+" + std::to_string(k.scan - 119);
    for (const Named& n : kExtended)
      if (n.code == k.scan) return n.name;
    return "scan" + std::to_string(k.scan);
  }
  if (k.ch == '0' && k.scan == 82) return "Shift+Ins";
  for (const Named& n : kControls)
    if (n.code == k.ch) return n.name;
  if (k.ch > 32 && k.ch < 127) return std::string(1, static_cast<char>(k.ch));
  return "#" + std::to_string(k.ch);
}

std::string Show(const std::vector<pc::KeyStroke>& keys) {
  std::string s;
  for (const pc::KeyStroke& k : keys) {
    if (!s.empty()) s += ' ';
    s += Name(k);
  }
  return s;
}

TEST(TtyKeys, CursesKeyCodes) {
  struct Case {
    int code;
    const char* want;
  };
  const Case cases[] = {
      {KEY_UP, "Up"},
      {KEY_DOWN, "Down"},
      {KEY_LEFT, "Left"},
      {KEY_RIGHT, "Right"},
      {KEY_HOME, "Home"},
      {KEY_END, "End"},
      {KEY_PPAGE, "PgUp"},
      {KEY_NPAGE, "PgDn"},
      {KEY_IC, "Ins"},
      {KEY_DC, "Del"},
      {KEY_F(1), "F1"},
      {KEY_F(10), "F10"},
      {KEY_BACKSPACE, "Backspace"},
      {KEY_ENTER, "Enter"},
      {KEY_SIC, "Shift+Ins"},
      {KEY_A1, "Home"},
      {KEY_C3, "PgDn"},
      {KEY_F(11), ""},
      {KEY_MOUSE, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Show(DecodeTtyInput({{true, c.code}})), c.want) << keyname(c.code);
  // Shift+Ins is the digit 0 with the Ins scan code, as on the keypad.
  auto k = DecodeTtyInput({{true, KEY_SIC}});
  ASSERT_EQ(k.size(), 1u);
  EXPECT_EQ(k[0].scan, 82);
}

TEST(TtyKeys, CharactersAndControls) {
  struct Case {
    std::string bytes;
    const char* want;
  };
  const Case cases[] = {
      {"\r", "Enter"},          // Enter
      {"\n", "Ctrl+Enter"},     // Ctrl+J stands for Ctrl+Enter
      {"\x7f", "Backspace"},    // Backspace as most terminals send it
      {"\x08", "Backspace"},    // and as the others do
      {"\x19", "Ctrl+Y"},       // Ctrl+Y
      {"\x1a", "Ctrl+Z"},       // Ctrl+Z
      {"\x1b", "Esc"},          // a lone Esc
      {"\x1b\x1b", "Esc Esc"},  // two of them
      {"a+0", "a + 0"},
      {"Жж", "#134 #166"},  // Cyrillic from a Russian layout, to CP866
      {"ЁёЯя", "#240 #241 #159 #239"},
      {"€", ""},  // nothing in CP866
      {"a\xff"
       "b",
       "a b"},                   // a bad byte types nothing
      {"\xb0\xc2\xb0", "#248"},  // a stray continuation byte is no "°", the whole one is
      {"\xd0"
       "a",
       "a"},                       // a lead byte broken off keeps the byte after it
      {std::string(1, '\0'), ""},  // Ctrl+Space
  };
  for (const Case& c : cases) EXPECT_EQ(Show(DecodeTtyInput(TtyCodesFromUtf8(c.bytes))), c.want) << c.bytes;
}

TEST(TtyKeys, EscapeSequences) {
  struct Case {
    const char* bytes;
    const char* want;
  };
  const Case cases[] = {
      {"\x1b"
       "1",
       "Alt+1"},
      {"\x1b"
       "9",
       "Alt+9"},  // Alt+digit: Esc then the digit
      {"\x1b"
       "x",
       ""},  // other Alt keys have no use
      {"\x1b[A", "Up"},
      {"\x1b[1;5B", "Down"},  // modifiers on arrows are ignored
      {"\x1bOD", "Left"},
      {"\x1bOC", "Right"},
      {"\x1b[H", "Home"},
      {"\x1b[F", "End"},
      {"\x1b[1~", "Home"},
      {"\x1b[4~", "End"},
      {"\x1b[5~", "PgUp"},
      {"\x1b[6~", "PgDn"},
      {"\x1b[2~", "Ins"},
      {"\x1b[3~", "Del"},
      {"\x1b[2;2~", "Shift+Ins"},
      {"\x1bOP", "F1"},
      {"\x1bOS", "F4"},
      {"\x1b[15~", "F5"},
      {"\x1b[17~", "F6"},
      {"\x1b[21~", "F10"},
      {"\x1b[11~", "F1"},
      {"\x1b[13;5u", "Ctrl+Enter"},     // Ctrl+Enter, CSI u form
      {"\x1b[27;5;13~", "Ctrl+Enter"},  // Ctrl+Enter, xterm modifyOtherKeys
      {"\x1b[27;3;50~", "Alt+2"},       // Alt+2, modifyOtherKeys
      {"\x1b[50;3u", "Alt+2"},
      {"\x1b[121;5u", "Ctrl+Y"},  // Ctrl+Y, CSI u form
      {"\x1b[13u", "Enter"},
      {"\x1b[?62;4c", ""},  // a late terminal reply is no key
      {"\x1b[A\x1b[B"
       "q",
       "Up Down q"},
      {"\x1b[1", ""},  // broken off: dropped, nothing typed
  };
  for (const Case& c : cases) EXPECT_EQ(Show(DecodeTtyInput(TtyCodesFromUtf8(c.bytes))), c.want) << c.bytes + 1;
}

TEST(TtyKeys, EscBeforeACursesKeyStaysEsc) { EXPECT_EQ(Show(DecodeTtyInput({{false, 27}, {true, KEY_UP}})), "Esc Up"); }

TEST(TtyKeys, SixelAttribute) {
  struct Case {
    const char* reply;
    bool sixel;
  };
  const Case cases[] = {
      {"\x1b[?62;4;6;22c", true}, {"\x1b[?64;1;2;4c", true},
      {"\x1b[?1;2c", false},      {"\x1b[?4;1c", false},  // 4 as the class, not an attribute
      {"\x1b[?62;14c", false},    {"", false},
      {"\x1b[?62;4", false},
  };
  for (const Case& c : cases) EXPECT_EQ(front::SixelInDeviceAttributes(c.reply), c.sixel) << c.reply + 1;
}

}  // namespace

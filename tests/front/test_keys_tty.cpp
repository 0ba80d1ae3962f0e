#include <curses.h>
#include <gtest/gtest.h>

#include <string>

#include "front/keys_tty.h"

namespace {

using front::DecodeTtyInput;
using front::TtyCodesFromUtf8;

// Keys as "ch:scan" for extended keys and "ch" for the others, joined by blanks.
std::string Show(const std::vector<pc::KeyStroke>& keys) {
  std::string s;
  for (const pc::KeyStroke& k : keys) {
    if (!s.empty()) s += ' ';
    s += k.ch == 0 ? "0:" + std::to_string(k.scan) : std::to_string(k.ch);
  }
  return s;
}

TEST(TtyKeys, CursesKeyCodes) {
  struct Case {
    int code;
    const char* want;
  };
  const Case cases[] = {
      {KEY_UP, "0:72"},   {KEY_DOWN, "0:80"},  {KEY_LEFT, "0:75"},   {KEY_RIGHT, "0:77"}, {KEY_HOME, "0:71"},
      {KEY_END, "0:79"},  {KEY_PPAGE, "0:73"}, {KEY_NPAGE, "0:81"},  {KEY_IC, "0:82"},    {KEY_DC, "0:83"},
      {KEY_F(1), "0:59"}, {KEY_F(10), "0:68"}, {KEY_BACKSPACE, "8"}, {KEY_ENTER, "13"},   {KEY_SIC, "48"},
      {KEY_A1, "0:71"},   {KEY_C3, "0:81"},    {KEY_F(11), ""},      {KEY_MOUSE, ""},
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
      {"\r", "13"},           // Enter
      {"\n", "10"},           // Ctrl+J stands for Ctrl+Enter
      {"\x7f", "8"},          // Backspace as most terminals send it
      {"\x08", "8"},          // and as the others do
      {"\x19", "25"},         // Ctrl+Y
      {"\x1a", "26"},         // Ctrl+Z
      {"\x1b", "27"},         // a lone Esc
      {"\x1b\x1b", "27 27"},  // two of them
      {"a+0", "97 43 48"},
      {"Жж", "134 166"},  // Cyrillic from a Russian layout, to CP866
      {"ЁёЯя", "240 241 159 239"},
      {"€", ""},  // nothing in CP866
      {"a\xff"
       "b",
       "97 98"},                // a bad byte types nothing
      {"\xb0\xc2\xb0", "248"},  // a stray continuation byte is no "°", the whole one is
      {"\xd0"
       "a",
       "97"},                      // a lead byte broken off keeps the byte after it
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
       "0:120"},
      {"\x1b"
       "9",
       "0:128"},  // Alt+digit: Esc then the digit
      {"\x1b"
       "x",
       ""},  // other Alt keys have no use
      {"\x1b[A", "0:72"},
      {"\x1b[1;5B", "0:80"},  // modifiers on arrows are ignored
      {"\x1bOD", "0:75"},
      {"\x1bOC", "0:77"},
      {"\x1b[H", "0:71"},
      {"\x1b[F", "0:79"},
      {"\x1b[1~", "0:71"},
      {"\x1b[4~", "0:79"},
      {"\x1b[5~", "0:73"},
      {"\x1b[6~", "0:81"},
      {"\x1b[2~", "0:82"},
      {"\x1b[3~", "0:83"},
      {"\x1b[2;2~", "48"},  // Shift+Ins
      {"\x1bOP", "0:59"},
      {"\x1bOS", "0:62"},
      {"\x1b[15~", "0:63"},
      {"\x1b[17~", "0:64"},
      {"\x1b[21~", "0:68"},
      {"\x1b[11~", "0:59"},
      {"\x1b[13;5u", "10"},        // Ctrl+Enter, CSI u form
      {"\x1b[27;5;13~", "10"},     // Ctrl+Enter, xterm modifyOtherKeys
      {"\x1b[27;3;50~", "0:121"},  // Alt+2, modifyOtherKeys
      {"\x1b[50;3u", "0:121"},
      {"\x1b[121;5u", "25"},  // Ctrl+Y, CSI u form
      {"\x1b[13u", "13"},
      {"\x1b[?62;4c", ""},  // a late terminal reply is no key
      {"\x1b[A\x1b[B"
       "q",
       "0:72 0:80 113"},
      {"\x1b[1", ""},  // broken off: dropped, nothing typed
  };
  for (const Case& c : cases) EXPECT_EQ(Show(DecodeTtyInput(TtyCodesFromUtf8(c.bytes))), c.want) << c.bytes + 1;
}

TEST(TtyKeys, EscBeforeACursesKeyStaysEsc) {
  EXPECT_EQ(Show(DecodeTtyInput({{false, 27}, {true, KEY_UP}})), "27 0:72");
}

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

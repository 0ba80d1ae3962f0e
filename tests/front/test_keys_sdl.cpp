/*
 * Checks how a list of SDL key presses and text inputs becomes PC keystrokes, and how typematic
 * codes become milliseconds. Down() and Text() build the events, front::DecodeSdlEvents() turns
 * them into groups of keys, and Show() flattens the groups into a string that the tables compare.
 * No window or SDL start-up is needed, since the events are plain values. The decoder has to look
 * at presses and texts together, as a text can complete, replace or repeat the press before it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "front/keys_sdl.h"

namespace {

using front::SdlKeyEvent;

SdlKeyEvent Down(int sc, int mod = KMOD_NONE) { return {SdlKeyEvent::kDown, sc, mod, {}}; }
SdlKeyEvent Text(const char* t) { return {SdlKeyEvent::kText, 0, 0, t}; }

// A key without a character shows as "0:" and its scan code, any other by its character code
// alone: Up then b gives "0:72 98". Events that type nothing give an empty string.
std::string Show(const std::vector<SdlKeyEvent>& events) {
  std::string s;
  for (const front::SdlKeys& d : front::DecodeSdlEvents(events))
    for (const pc::KeyStroke& k : d.keys) {
      if (!s.empty()) s += ' ';
      s += k.ch == 0 ? "0:" + std::to_string(k.scan) : std::to_string(k.ch);
    }
  return s;
}

struct Case {
  std::vector<SdlKeyEvent> events;
  const char* want;
  const char* what;
};

TEST(SdlKeys, PressesAndText) {
  // The text after a press decides between Alt and AltGr: right Alt with 7 and the text "{" types
  // 123, while right Alt with 5 and no text is Alt+5, scan 124. Left Alt drops the text instead.
  // The literal holding \xd0 is split because the b after it would otherwise be read as another
  // hex digit.
  const Case cases[] = {
      {{Down(SDL_SCANCODE_UP)}, "0:72", "Up"},
      {{Down(SDL_SCANCODE_DOWN)}, "0:80", "Down"},
      {{Down(SDL_SCANCODE_LEFT)}, "0:75", "Left"},
      {{Down(SDL_SCANCODE_RIGHT)}, "0:77", "Right"},
      {{Down(SDL_SCANCODE_HOME)}, "0:71", "Home"},
      {{Down(SDL_SCANCODE_END)}, "0:79", "End"},
      {{Down(SDL_SCANCODE_PAGEUP)}, "0:73", "PgUp"},
      {{Down(SDL_SCANCODE_PAGEDOWN)}, "0:81", "PgDn"},
      {{Down(SDL_SCANCODE_INSERT)}, "0:82", "Ins"},
      {{Down(SDL_SCANCODE_DELETE)}, "0:83", "Del"},
      {{Down(SDL_SCANCODE_F1)}, "0:59", "F1"},
      {{Down(SDL_SCANCODE_F10)}, "0:68", "F10"},
      {{Down(SDL_SCANCODE_F11)}, "", "F11 has no use"},
      {{Down(SDL_SCANCODE_RETURN)}, "13", "Enter"},
      {{Down(SDL_SCANCODE_KP_ENTER)}, "13", "keypad Enter"},
      {{Down(SDL_SCANCODE_RETURN, KMOD_LCTRL)}, "10", "Ctrl+Enter"},
      {{Down(SDL_SCANCODE_ESCAPE)}, "27", "Esc"},
      {{Down(SDL_SCANCODE_BACKSPACE)}, "8", "Backspace"},
      {{Down(SDL_SCANCODE_Y, KMOD_LCTRL)}, "25", "Ctrl+Y"},
      {{Down(SDL_SCANCODE_Z, KMOD_RCTRL)}, "26", "Ctrl+Z"},
      {{Down(SDL_SCANCODE_1, KMOD_LALT), Text("1")}, "0:120", "Alt+1 swallows its text"},
      {{Down(SDL_SCANCODE_9, KMOD_LALT)}, "0:128", "Alt+9"},
      {{Down(SDL_SCANCODE_5, KMOD_RALT)}, "0:124", "right Alt without text is Alt"},
      {{Down(SDL_SCANCODE_7, KMOD_RALT), Text("{")}, "123", "AltGr types its character"},
      {{Down(SDL_SCANCODE_A), Text("a")}, "97", "a letter comes from its text"},
      {{Down(SDL_SCANCODE_A, KMOD_LSHIFT), Text("A")}, "65", "shifted"},
      {{Down(SDL_SCANCODE_Q), Text("й")}, "169", "Russian layout gives CP866"},
      {{Down(SDL_SCANCODE_SEMICOLON, KMOD_LSHIFT), Text("Ж")}, "134", "Russian capital"},
      {{Down(SDL_SCANCODE_A)}, "", "a press without text gives nothing"},
      {{Text("+")}, "43", "text alone (an input method)"},
      {{Text("€")}, "", "no CP866 byte"},
      {{Text("a\xff\xd0"
             "b")},
       "97 98",
       "bad bytes type nothing, the rest still does"},
      {{Down(SDL_SCANCODE_LSHIFT), Down(SDL_SCANCODE_A, KMOD_LSHIFT), Text("A")}, "65", "modifiers alone"},
      {{Down(SDL_SCANCODE_UP), Down(SDL_SCANCODE_B), Text("b")}, "0:72 98", "in order"},
  };
  for (const Case& c : cases) EXPECT_EQ(Show(c.events), c.want) << c.what;
}

TEST(SdlKeys, Keypad) {
  // Shift reverses NumLock on the keypad: keypad 0 is Ins when both or neither are on, and the
  // character "0" (48) when just one is. A digit must come out once, whether or not its text
  // follows.
  const Case cases[] = {
      {{Down(SDL_SCANCODE_KP_8, KMOD_NUM), Text("8")}, "56", "NumLock: the digit"},
      {{Down(SDL_SCANCODE_KP_8)}, "0:72", "no NumLock: Up"},
      {{Down(SDL_SCANCODE_KP_7)}, "0:71", "Home"},
      {{Down(SDL_SCANCODE_KP_3)}, "0:81", "PgDn"},
      {{Down(SDL_SCANCODE_KP_0)}, "0:82", "Ins"},
      {{Down(SDL_SCANCODE_KP_PERIOD)}, "0:83", "Del"},
      {{Down(SDL_SCANCODE_KP_5)}, "", "5 without NumLock"},
      // Shift+Ins on the keypad is the character "0", with or without the
      // text the system adds.
      {{Down(SDL_SCANCODE_KP_0, KMOD_LSHIFT)}, "48", "Shift+Ins"},
      {{Down(SDL_SCANCODE_KP_0, KMOD_LSHIFT), Text("0")}, "48", "Shift+Ins with text"},
      {{Down(SDL_SCANCODE_KP_0, KMOD_LSHIFT | KMOD_NUM)}, "0:82", "Shift under NumLock: Ins"},
      {{Down(SDL_SCANCODE_KP_4, KMOD_NUM)}, "52", "NumLock without text"},
  };
  for (const Case& c : cases) EXPECT_EQ(Show(c.events), c.want) << c.what;
}

TEST(SdlKeys, PressCarriesItsScancode) {
  // The Q press and its text й merge into one group that keeps the scancode. The x has no press of
  // its own, so it forms a second group with scancode 0 and there is no held key to repeat.
  auto d = front::DecodeSdlEvents({Down(SDL_SCANCODE_Q), Text("й"), Text("x")});
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].scancode, SDL_SCANCODE_Q);  // repeated while held
  EXPECT_EQ(d[1].scancode, 0);
}

// Both functions get the same code in each row. The delays follow its two low bits: 8 gives 250 ms
// like 0, and 31 gives 1000 like 3. The periods fit (8 + the three low bits) doubled once for each
// step of the next two bits, in units of 1/240 second: code 8 gives 16/240, about 67 ms, and code
// 31 gives 120/240, 500 ms.
TEST(SdlKeys, TypematicTable) {
  struct Row {
    int code, delay_ms, period_ms;
  };
  // Delay codes 0-3; rates 0 (30 a second) to 31 (2 a second).
  const Row rows[] = {{0, 250, 33}, {1, 500, 38}, {2, 750, 42}, {3, 1000, 46}, {8, 250, 67}, {31, 1000, 500}};
  for (const Row& r : rows) {
    EXPECT_EQ(front::TypematicDelayMs(r.code), r.delay_ms) << r.code;
    EXPECT_EQ(front::TypematicPeriodMs(r.code), r.period_ms) << r.code;
  }
}

}  // namespace

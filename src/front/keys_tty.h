// Terminal input to PC keys. The terminal front-end reads a burst of input
// (everything that has arrived together) and hands it here; the decoding is
// a pure function so that it can be tested with tables.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "pc/machine.h"

namespace front {

// One unit of terminal input as ncursesw delivers it (get_wch): either a
// curses key code (KEY_UP, KEY_F(1), ...) or a Unicode character.
struct TtyCode {
  bool key = false;  // true: value is a curses KEY_* code
  int value = 0;     // the key code or the code point
};

// The PC keys of one burst. A burst is split into keys; an Esc followed in
// the same burst by more input starts a sequence (Alt+digit, or a CSI/SS3
// sequence the terminal database did not know); a lone Esc is Esc. Input
// without a PC code is dropped.
std::vector<pc::KeyStroke> DecodeTtyInput(const std::vector<TtyCode>& burst);

// Convenience for tests and for bytes read before curses runs: a UTF-8 byte
// string as a burst of characters.
std::vector<TtyCode> TtyCodesFromUtf8(std::string_view bytes);

// True when a primary device attributes reply ("ESC [ ? 62 ; 4 ; ... c")
// lists sixel graphics (attribute 4).
bool SixelInDeviceAttributes(std::string_view reply);

}  // namespace front

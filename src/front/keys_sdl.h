// Window input to PC keys: SDL key and text events in, PC keys out. Pure
// functions, so that they can be tested with tables of events.
#pragma once

#include <string>
#include <vector>

#include "pc/machine.h"

namespace front {

// The part of an SDL event the decoding needs.
struct SdlKeyEvent {
  enum Kind { kDown, kText } kind = kDown;
  int scancode = 0;  // SDL_Scancode of a key press
  int mod = 0;       // SDL_Keymod at the press
  std::string text;  // UTF-8 of a text event
};

// The keys produced by one key press (scancode 0: by text without a press,
// as from an input method).
struct SdlKeys {
  int scancode = 0;
  std::vector<pc::KeyStroke> keys;
};

// Decodes events in the order they arrived. A press whose character comes
// as the text event right after it takes that text (so that any keyboard
// layout, Russian included, gives its characters in CP866); presses of keys
// without text (arrows, F-keys, Ctrl and Alt combinations, the keypad with
// NumLock off) are decoded from the scancode.
std::vector<SdlKeys> DecodeSdlEvents(const std::vector<SdlKeyEvent>& events);

// The keyboard repeat of the BIOS typematic codes: delay 0-3 gives 250 to
// 1000 ms before the first repeat, rate 0-31 gives 30 down to 2 repeats a
// second (the period in ms).
int TypematicDelayMs(int delay);
int TypematicPeriodMs(int rate);

}  // namespace front

/*
 * Turns a batch of SDL key and text events into PC key strokes without keeping state between
 * calls. DecodeSdlEvents pairs a press with the text event right behind it, and PressKeys decides
 * whether the press uses that text, swallows it or leaves it. Keys with a fixed meaning go by
 * scancode, characters by their text converted to CP866. Because a pair is recognised only within
 * one batch, a press and its text have to arrive in the same vector.
 */
#include "front/keys_sdl.h"

#include <SDL.h>

#include <cmath>

#include "core/cp866.h"
#include "core/utf8.h"
#include "pc/keys.h"

namespace front {

namespace {

using key::ExtendedKey;
using pc::KeyStroke;

void AppendText(const std::string& text, std::vector<KeyStroke>& out) {
  for (std::size_t i = 0; i < text.size();) {
    const utf8::Decoded d = utf8::Decode(std::string_view(text).substr(i));
    i += d.size;
    const int c = d.ok ? cp866::FromUnicode(d.code) : -1;
    // Drops broken UTF-8 and characters without a CP866 code, both -1 here, and also the code 0.
    if (c > 0) out.push_back(key::Typed(static_cast<std::uint8_t>(c)));
  }
}

// Looks at no modifier, and PressKeys asks it before it handles Ctrl and Alt, so Ctrl+Up is still
// Up and Alt+F4 is F4. k is left as it was when the result is false.
bool NavigationKey(int sc, KeyStroke& k) {
  switch (sc) {
    case SDL_SCANCODE_UP: k = ExtendedKey(key::kUp); return true;
    case SDL_SCANCODE_DOWN: k = ExtendedKey(key::kDown); return true;
    case SDL_SCANCODE_LEFT: k = ExtendedKey(key::kLeft); return true;
    case SDL_SCANCODE_RIGHT: k = ExtendedKey(key::kRight); return true;
    case SDL_SCANCODE_HOME: k = ExtendedKey(key::kHome); return true;
    case SDL_SCANCODE_END: k = ExtendedKey(key::kEnd); return true;
    case SDL_SCANCODE_PAGEUP: k = ExtendedKey(key::kPgUp); return true;
    case SDL_SCANCODE_PAGEDOWN: k = ExtendedKey(key::kPgDn); return true;
    case SDL_SCANCODE_INSERT: k = ExtendedKey(key::kIns); return true;
    case SDL_SCANCODE_DELETE: k = ExtendedKey(key::kDel); return true;
    default: break;
  }
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10) {
    // The scancodes of F1 to F10 follow one another, so F3 gives 1 + 2 = 3.
    k = ExtendedKey(key::F(1 + sc - SDL_SCANCODE_F1));
    return true;
  }
  return false;
}

// Keypad digit keys: the digit (with NumLock) and the key under it (without).
struct PadKey {
  int sc;
  char digit;
  std::uint8_t scan;  // 0: no key without NumLock
};
const PadKey kPad[] = {
    {SDL_SCANCODE_KP_0, '0', key::kIns},      {SDL_SCANCODE_KP_1, '1', key::kEnd},
    {SDL_SCANCODE_KP_2, '2', key::kDown},     {SDL_SCANCODE_KP_3, '3', key::kPgDn},
    {SDL_SCANCODE_KP_4, '4', key::kLeft},     {SDL_SCANCODE_KP_5, '5', 0},
    {SDL_SCANCODE_KP_6, '6', key::kRight},    {SDL_SCANCODE_KP_7, '7', key::kHome},
    {SDL_SCANCODE_KP_8, '8', key::kUp},       {SDL_SCANCODE_KP_9, '9', key::kPgUp},
    {SDL_SCANCODE_KP_PERIOD, '.', key::kDel},
};

const PadKey* FindPad(int sc) {
  for (const PadKey& p : kPad)
    if (p.sc == sc) return &p;
  return nullptr;
}

// SDL numbers the left and right Ctrl, Shift, Alt and GUI keys in one unbroken range.
bool IsModifier(int sc) { return sc >= SDL_SCANCODE_LCTRL && sc <= SDL_SCANCODE_RGUI; }

// The keys of one press; text is the text event right after it, if any, and
// took_text tells whether the press used (or swallowed) it.
std::vector<KeyStroke> PressKeys(const SdlKeyEvent& e, const SdlKeyEvent* text, bool& took_text) {
  took_text = false;
  std::vector<KeyStroke> out;
  const int sc = e.scancode;
  const bool ctrl = (e.mod & KMOD_CTRL) != 0;
  const bool shift = (e.mod & KMOD_SHIFT) != 0;
  const bool num = (e.mod & KMOD_NUM) != 0;
  // Right Alt that types a character is AltGr, not Alt.
  const bool alt = (e.mod & KMOD_LALT) != 0 || ((e.mod & KMOD_RALT) != 0 && text == nullptr);
  KeyStroke k;
  // This return and those down to Tab leave took_text false, so a text event behind such a press
  // is decoded by the caller as an entry of its own.
  if (IsModifier(sc)) return out;
  if (NavigationKey(sc, k)) {
    out.push_back(k);
    return out;
  }
  switch (sc) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: out.push_back(ctrl ? key::kCtrlEnterStroke : key::kEnterStroke); return out;
    case SDL_SCANCODE_ESCAPE: out.push_back(key::kEscStroke); return out;
    case SDL_SCANCODE_BACKSPACE: out.push_back(key::kBackspaceStroke); return out;
    case SDL_SCANCODE_TAB: out.push_back(shift ? ExtendedKey(key::kShiftTab) : key::kTabStroke); return out;
    default: break;
  }
  // From here on a following text event is this press's own.
  took_text = text != nullptr;
  if (const PadKey* p = FindPad(sc)) {
    // Text wins over the NumLock state, since it is the character the system really produced.
    if (text != nullptr) {
      AppendText(text->text, out);
    } else if (num != shift) {
      out.push_back({static_cast<std::uint8_t>(p->digit), p->scan});
    } else if (p->scan != 0) {
      out.push_back(ExtendedKey(static_cast<key::Code>(p->scan)));
    }
    return out;
  }
  // Tested before Ctrl, so both together count as Alt. Other keys than 1 to 9 give no stroke, and
  // their text is already marked as taken, so Alt with a letter types nothing.
  if (alt) {
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) out.push_back(ExtendedKey(key::Alt(1 + sc - SDL_SCANCODE_1)));
    return out;
  }
  if (ctrl) {
    // By position, so that Ctrl+Y is the same on every layout.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
      out.push_back(key::Typed(static_cast<std::uint8_t>(1 + sc - SDL_SCANCODE_A)));
    return out;
  }
  if (text != nullptr) AppendText(text->text, out);
  return out;
}

}  // namespace

// Looks only one event ahead, and steps over that event when the press took it. Text that no press
// claims gets an entry with scancode 0, and events that yield no key leave no entry.
std::vector<SdlKeys> DecodeSdlEvents(const std::vector<SdlKeyEvent>& events) {
  std::vector<SdlKeys> out;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const SdlKeyEvent& e = events[i];
    if (e.kind == SdlKeyEvent::kText) {
      SdlKeys t;
      AppendText(e.text, t.keys);
      if (!t.keys.empty()) out.push_back(std::move(t));
      continue;
    }
    const SdlKeyEvent* text = nullptr;
    if (i + 1 < events.size() && events[i + 1].kind == SdlKeyEvent::kText) text = &events[i + 1];
    SdlKeys d;
    d.scancode = e.scancode;
    bool took_text = false;
    d.keys = PressKeys(e, text, took_text);
    if (took_text) ++i;  // taken, or swallowed under Ctrl and Alt
    if (!d.keys.empty()) out.push_back(std::move(d));
  }
  return out;
}

// Only the low two bits count: 1 gives (1 + 1) * 250 = 500 ms.
int TypematicDelayMs(int delay) { return ((delay & 3) + 1) * 250; }

int TypematicPeriodMs(int rate) {
  // The period is (8 + low three bits) * 2^(next two bits) * 4.17 ms.
  int a = rate & 7, b = (rate >> 3) & 3;
  // Rate 0 gives 8 * 4.17, rounded to 33 ms; rate 10 has a = 2 and b = 1, so 10 * 2 * 4.17 gives
  // 83 ms; rate 31 gives 15 * 8 * 4.17, rounded to 500 ms.
  return static_cast<int>(std::lround((8 + a) * (1 << b) * 417 / 100.0));
}

}  // namespace front

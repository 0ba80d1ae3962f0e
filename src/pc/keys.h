// The keys by name: the codes the program reads and the keystrokes the
// front-ends queue. Every key is one code: an ordinary key gives its
// character, an extended key (0 first) its scan code, so an extended key and
// the character with the same code are the same input (Up is 'H', F2 '<').
#pragma once

#include <cstdint>
#include <string_view>

namespace pc {

// One key as the BIOS queues it.
struct KeyStroke {
  std::uint8_t ch = 0;    // character code, 0 for an extended key
  std::uint8_t scan = 0;  // scan code
};

}  // namespace pc

namespace key {

// The code of a key as the menus, editors and cursors compare it.
enum Code : std::uint8_t {
  // Characters of the control keys.
  kBackspace = 8,
  kTab = 9,
  kCtrlEnter = 10,
  kEnter = 13,
  kCtrlY = 25,
  kCtrlZ = 26,
  kEsc = 27,
  // Scan codes of the extended keys.
  kShiftTab = 15,
  kF1 = 59,
  kF2 = 60,
  kF3 = 61,
  kF4 = 62,
  kF5 = 63,
  kF10 = 68,
  kHome = 71,
  kUp = 72,
  kPgUp = 73,
  kLeft = 75,
  kRight = 77,
  kEnd = 79,
  kDown = 80,
  kPgDn = 81,
  kIns = 82,
  kDel = 83,
  kAlt1 = 120,
  kAlt9 = 128,
};

// F1 ... F10 and Alt+1 ... Alt+9.
constexpr Code F(int n) { return static_cast<Code>(kF1 + n - 1); }
constexpr Code Alt(int digit) { return static_cast<Code>(kAlt1 + digit - 1); }

// Scan codes of the keys that also give a character (queued with it).
enum Scan : std::uint8_t {
  kScanEsc = 1,
  kScanBackspace = 14,
  kScanTab = 15,
  kScanY = 21,
  kScanEnter = 28,
  kScanZ = 44,
  kScanSpace = 57,
};

// An extended key as the BIOS queues it: 0, then its scan code.
constexpr pc::KeyStroke ExtendedKey(Code c) { return {0, c}; }
// A character without a scan code, as a front-end queues typed text.
constexpr pc::KeyStroke Typed(std::uint8_t ch) { return {ch, 0}; }

inline constexpr pc::KeyStroke kEnterStroke{kEnter, kScanEnter};
inline constexpr pc::KeyStroke kCtrlEnterStroke{kCtrlEnter, kScanEnter};
inline constexpr pc::KeyStroke kEscStroke{kEsc, kScanEsc};
inline constexpr pc::KeyStroke kBackspaceStroke{kBackspace, kScanBackspace};
inline constexpr pc::KeyStroke kTabStroke{kTab, kScanTab};
inline constexpr pc::KeyStroke kSpaceStroke{' ', kScanSpace};
inline constexpr pc::KeyStroke kCtrlYStroke{kCtrlY, kScanY};
inline constexpr pc::KeyStroke kCtrlZStroke{kCtrlZ, kScanZ};
// Shift+Ins on the keypad: the digit 0 with the scan code of Ins.
inline constexpr pc::KeyStroke kShiftInsStroke{'0', kIns};

namespace detail {
template <Code... codes>
inline constexpr char kChars[] = {static_cast<char>(codes)...};
}  // namespace detail

// A set of hot keys as the menus, editors and cursors take it (a string of
// codes): Hot<kUp, kDown> is "HP".
template <Code... codes>
inline constexpr std::string_view Hot{detail::kChars<codes...>, sizeof...(codes)};

}  // namespace key

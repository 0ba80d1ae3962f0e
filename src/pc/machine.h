// The emulated PC's state and the boundary to the front-end that shows it.
// Only front-ends (src/front) know how a screen is presented.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/cp866.h"
#include "core/rt.h"
#include "pc/keys.h"

// The text screen: 80 columns, 25 rows, a character and an attribute byte
// each.
inline constexpr int kTextCols = 80;
inline constexpr int kTextRows = 25;
inline constexpr int kVideoBytes = kTextCols * kTextRows * 2;

namespace pc {

// The 16 text colours of the PC (the EGA palette) as 8-bit RGB; the colour
// registers start as these values in 6 bits.
inline constexpr std::uint8_t kTextRgb[16][3] = {{0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
                                                 {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
                                                 {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
                                                 {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};

struct ConsoleState {
  std::array<std::uint8_t, kVideoBytes> vram{};
  int wx1 = 1, wy1 = 1, wx2 = kTextCols, wy2 = kTextRows;  // window, screen coordinates
  int cx = 1, cy = 1;                                      // cursor, screen coordinates
  std::uint8_t attr = 0x07;
  std::uint8_t cursor_start = 6, cursor_end = 7;
};

struct KeyboardState {
  std::deque<KeyStroke> queue;
  bool scan_pending = false;  // the last ReadKey gave 0; the scan code follows
  std::uint8_t pending_scan = 0;
  std::uint8_t typematic_rate = 0, typematic_delay = 1;
};

struct SpeakerState {
  int hz = 0;            // tone sounding, 0 for silence
  long sounding_ms = 0;  // delay accumulated while it sounds
};

// What the display shows: the text screen or the graphics framebuffer.
enum class DisplayMode { kText, kGraphics };

struct Machine {
  ConsoleState con;
  KeyboardState kbd;
  SpeakerState spk;
  std::array<std::uint8_t, 768> dac{};  // 256 colour registers, 6-bit RGB
  DisplayMode mode = DisplayMode::kText;
};

// The single machine of the process.
Machine& M();
// Resets the machine to its power-on state (tests use this).
void ResetMachine();

// A front-end presents the machine and feeds it keys and time.
class Frontend {
 public:
  virtual ~Frontend() = default;
  // The program waits for a key: present the screen and block until keys
  // arrive; append them to M().kbd.queue.
  virtual void WaitForKey() = 0;
  // The program tests the keyboard: append any keys that have arrived
  // without blocking (and present, throttled, since the program is busy).
  virtual void PollKeys() = 0;
  // A tone of hz for ms has finished (hz 0: a silent delay of ms).
  virtual void Tone(int hz, int ms) = 0;
  // The display switched between text and graphics (or between modes).
  virtual void ModeChanged() = 0;
  // Something was drawn; a front-end may present at its own pace.
  virtual void Touched() {}
};

void SetFrontend(std::unique_ptr<Frontend> fe);
Frontend& FE();

// The screen as UTF-8 text: 25 lines of 80 characters, LF after each.
std::string TextScreenUtf8();
// Attributes as hex: 25 lines of 80 two-digit lowercase hex cells.
std::string TextAttrHex();

}  // namespace pc

/*
 * Emulates a text console, keyboard and speaker on the shared machine record, passing waits, tones
 * and mode changes to the front end. Output goes through WriteChar, which stores character and
 * attribute at the cursor and scrolls inside the current window. The cursor and window are kept in
 * screen coordinates; only GotoXY, WhereX and WhereY convert to window-relative ones.
 */
#include "pc/crt.h"

#include <algorithm>
#include <cstring>

#include "pc/machine.h"

using pc::M;

namespace {

// Takes screen coordinates and checks no bounds: (80, 25) gives byte (24 * 80 + 79) * 2 = 3998,
// the last cell.
std::uint8_t* Cell(int x, int y) { return &M().con.vram[((y - 1) * kTextCols + (x - 1)) * 2]; }

// Scrolls the console window up one row, the new bottom row blank.
void ScrollUp() {
  auto& c = M().con;
  int w = c.wx2 - c.wx1 + 1;
  // Going from the top down, each row is copied up before it is itself overwritten.
  for (int y = c.wy1; y < c.wy2; ++y) std::memmove(Cell(c.wx1, y), Cell(c.wx1, y + 1), w * 2);
  for (int x = c.wx1; x <= c.wx2; ++x) {
    std::uint8_t* p = Cell(x, c.wy2);
    p[0] = ' ';
    p[1] = c.attr;
  }
}

void LineFeed() {
  auto& c = M().con;
  if (c.cy < c.wy2) {
    ++c.cy;
  } else {
    ScrollUp();
  }
}

}  // namespace

std::uint8_t* VideoMemory() { return M().con.vram.data(); }

void TextMode(int /*mode*/) {
  auto& c = M().con;
  c.wx1 = 1, c.wy1 = 1, c.wx2 = kTextCols, c.wy2 = kTextRows;
  for (int i = 0; i < kVideoBytes; i += 2) {
    c.vram[i] = ' ';
    c.vram[i + 1] = 0x07;
  }
  c.cx = 1, c.cy = 1;
  M().mode = pc::DisplayMode::kText;
  pc::FE().ModeChanged();
}

void Window(int x1, int y1, int x2, int y2) {
  if (x1 < 1 || y1 < 1 || x2 > kTextCols || y2 > kTextRows || x1 > x2 || y1 > y2) return;
  auto& c = M().con;
  c.wx1 = x1, c.wy1 = y1, c.wx2 = x2, c.wy2 = y2;
  c.cx = x1, c.cy = y1;
}

void ClrScr() {
  auto& c = M().con;
  for (int y = c.wy1; y <= c.wy2; ++y)
    for (int x = c.wx1; x <= c.wx2; ++x) {
      std::uint8_t* p = Cell(x, y);
      p[0] = ' ';
      p[1] = c.attr;
    }
  c.cx = c.wx1, c.cy = c.wy1;
}

void GotoXY(int x, int y) {
  auto& c = M().con;
  int sx = c.wx1 + x - 1, sy = c.wy1 + y - 1;
  if (x < 1 || y < 1 || sx > c.wx2 || sy > c.wy2) return;
  c.cx = sx, c.cy = sy;
}

int WhereX() { return M().con.cx - M().con.wx1 + 1; }
int WhereY() { return M().con.cy - M().con.wy1 + 1; }

void TextColor(int col) {
  auto& a = M().con.attr;
  // Keeps the background bits; a nonzero high nibble in col sets blink, so 0x1F over attribute
  // 0x20 gives 0xAF.
  a = static_cast<std::uint8_t>((a & 0x70) | (col & 0x0F) | ((col & 0xF0) ? 0x80 : 0));
}

void TextBackground(int col) {
  auto& a = M().con.attr;
  a = static_cast<std::uint8_t>((a & 0x8F) | ((col & 7) << 4));
}

Byte TextAttr() { return M().con.attr; }
void SetTextAttr(Byte a) { M().con.attr = a; }

void WriteChar(char ch) {
  auto& c = M().con;
  switch (static_cast<unsigned char>(ch)) {
    case 7:
      Sound(800);
      Delay(100);
      NoSound();
      return;
    case 8:
      if (c.cx > c.wx1) --c.cx;
      return;
    case 10: LineFeed(); return;
    case 13: c.cx = c.wx1; return;
    default: break;
  }
  std::uint8_t* p = Cell(c.cx, c.cy);
  p[0] = static_cast<std::uint8_t>(ch);
  p[1] = c.attr;
  // The wrap happens at once, not at the next character: writing the window's bottom right cell
  // already scrolls it.
  if (c.cx < c.wx2) {
    ++c.cx;
  } else {
    c.cx = c.wx1;
    LineFeed();
  }
}

void Write(std::string_view s) {
  for (char ch : s) WriteChar(ch);
}

char ReadKey() {
  auto& k = M().kbd;
  // The second half of an extended key comes before anything queued, so the 0 and its scan code
  // stay adjacent.
  if (k.scan_pending) {
    k.scan_pending = false;
    return static_cast<char>(k.pending_scan);
  }
  while (k.queue.empty()) pc::FE().WaitForKey();
  pc::KeyStroke s = k.queue.front();
  k.queue.pop_front();
  if (s.ch == 0) {
    k.scan_pending = true;
    k.pending_scan = s.scan;
  }
  return static_cast<char>(s.ch);
}

char ReadKeyCode() {
  const char c = ReadKey();
  return c == 0 ? ReadKey() : c;
}

bool KeyPressed() {
  auto& k = M().kbd;
  if (k.scan_pending || !k.queue.empty()) return true;
  pc::FE().PollKeys();
  return !k.queue.empty();
}

// Nothing is heard yet: Delay adds up the length and NoSound sends the whole tone, so Sound(800),
// Delay(100), NoSound() becomes Tone(800, 100).
void Sound(int hz) {
  auto& s = M().spk;
  if (s.hz != 0) NoSound();
  s.hz = hz;
  s.sounding_ms = 0;
}

void Delay(int ms) {
  auto& s = M().spk;
  if (s.hz != 0) {
    s.sounding_ms += ms;
  } else {
    // With no tone pending, the pause goes straight to the front end as frequency 0.
    pc::FE().Tone(0, ms);
  }
}

void NoSound() {
  auto& s = M().spk;
  if (s.hz == 0) return;
  int hz = s.hz;
  s.hz = 0;
  pc::FE().Tone(hz, static_cast<int>(s.sounding_ms));
}

void GetCursorShape(Byte& start, Byte& end) {
  start = M().con.cursor_start;
  end = M().con.cursor_end;
}

void SetCursorShape(Byte start, Byte end) {
  M().con.cursor_start = start;
  M().con.cursor_end = end;
}

void GetRGB(Byte first, int count, Byte* buffer) {
  // Stops at register 255: first 250 with count 10 copies 6 registers, 18 bytes, and leaves the
  // rest of buffer untouched.
  int n = std::clamp(count, 0, 256 - first);
  std::memcpy(buffer, M().dac.data() + first * 3, static_cast<std::size_t>(n) * 3);
}

void SetTypematic(Byte rate, Byte delay) {
  M().kbd.typematic_rate = rate;
  M().kbd.typematic_delay = delay;
}

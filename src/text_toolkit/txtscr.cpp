/*
 * Draws windows, frames and text blocks on the text screen in two ways. SaveWnd, ViewWnd and both
 * PutTxt overloads copy bytes in video memory and so pass CheckOnScreen first; frames, captions
 * and clearing go through the console calls and use its current attribute. The colour pairs and
 * the cursor shape live in ts, from which the console is set. InitTxtScr has to run before
 * CursorOnOff can restore a real shape.
 */
#include "text_toolkit/txtscr.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/state_reset.h"
#include "pc/crt.h"

// The console's colours follow this record only through SetTxtColor and InversColor; a direct
// TextColor call would leave the two out of step.
TxtScrState ts;

namespace {

// A row is 80 cells of 2 bytes, 160 in all, and coordinates start at 1: cell (17, 10) lies at 9 *
// 160 + 16 * 2 = 1472.
Byte* Cell(int x, int y) { return VideoMemory() + (y - 1) * 160 + (x - 1) * 2; }

// The block moves work on video memory directly: a window off the screen
// would reach outside it, so it is a range failure instead.
void CheckOnScreen(const WndType& w) {
  // The bounds are unsigned bytes, so the tests against 1 catch zero, as in a WndType that was
  // never set.
  if (w.x1 < 1 || w.y1 < 1 || w.x1 > w.x2 || w.y1 > w.y2 || w.x2 > kTextCols || w.y2 > kTextRows)
    throw RunError{kErrRange};
}

// Frame sets: horizontal, vertical, top-left, top-right, bottom-right,
// bottom-left.
constexpr char kFrames[7][6] = {
    {'\xC4', '\xB3', '\xDA', '\xBF', '\xD9', '\xC0'},
    {'\xCD', '\xBA', '\xC9', '\xBB', '\xBC', '\xC8'},
    {'\xB0', '\xB0', '\xB0', '\xB0', '\xB0', '\xB0'},
    {'\xB1', '\xB1', '\xB1', '\xB1', '\xB1', '\xB1'},
    {'\xB2', '\xB2', '\xB2', '\xB2', '\xB2', '\xB2'},
    {'\xDB', '\xDB', '\xDB', '\xDB', '\xDB', '\xDB'},
    {' ', ' ', ' ', ' ', ' ', ' '},
};

void PutAt(int x, int y, char c) {
  GotoXY(x, y);
  WriteChar(c);
}

void Caption(int x, int y, std::string_view s) {
  if (s.empty()) return;
  GotoXY(x, y);
  Write(s);
}

}  // namespace

void ResetTxtScr() { ts = TxtScrState{}; }

void InitTxtScr() {
  ts.VidMem = 0xB800;
  GetCursor();
}

void SetWnd(WndType& wnd, Byte x1, Byte y1, Byte x2, Byte y2) {
  wnd.x1 = x1;
  wnd.y1 = y1;
  wnd.x2 = x2;
  wnd.y2 = y2;
}

namespace {
// Both callers run CheckOnScreen first, so a row has at most 80 cells, 160 bytes, and the cast
// loses nothing.
std::size_t RowBytes(WndType wnd) {
  // The row size is held in a byte.
  return static_cast<Byte>((wnd.x2 - wnd.x1 + 1) * 2);
}
}  // namespace

void SaveWnd(WndType wnd, BufType& BufWnd, bool GetBuf) {
  CheckOnScreen(wnd);
  std::size_t row = RowBytes(wnd);
  std::size_t size = row * (wnd.y2 - wnd.y1 + 1);
  if (GetBuf) BufWnd.assign(size, 0);
  // Matters for a reused buffer: it may be larger than the window needs, but a smaller one would
  // be overrun by the copy.
  if (BufWnd.size() < size) throw RunError{kErrRange};
  Byte* p = BufWnd.data();
  for (int y = wnd.y1; y <= wnd.y2; ++y, p += row) std::memcpy(p, Cell(wnd.x1, y), row);
}

// The buffer records no shape, so wnd must have the width and height it was saved with; only the
// total size is checked.
void ViewWnd(WndType wnd, BufType& BufWnd, bool FreeBuf) {
  CheckOnScreen(wnd);
  std::size_t row = RowBytes(wnd);
  std::size_t size = row * (wnd.y2 - wnd.y1 + 1);
  if (BufWnd.size() < size) throw RunError{kErrRange};
  const Byte* p = BufWnd.data();
  for (int y = wnd.y1; y <= wnd.y2; ++y, p += row) std::memcpy(Cell(wnd.x1, y), p, row);
  // Swapping with an empty vector gives the memory back, which clear() need not do.
  if (FreeBuf) BufType().swap(BufWnd);
}

void ClsWnd(WndType wnd) {
  Window(wnd.x1, wnd.y1, wnd.x2, wnd.y2);
  ClrScr();
  // Callers such as ShowBox go on with whole-screen coordinates, so the window must be full size
  // again.
  Window(1, 1, kTextCols, kTextRows);
}

void ClsRect(Byte x1, Byte y1, Byte x2, Byte y2) {
  WndType w;
  SetWnd(w, x1, y1, x2, y2);
  ClsWnd(w);
}

void WriteAt(int x, int y, std::string_view s) {
  GotoXY(x, y);
  Write(s);
}

// Column k takes rec[k], which steps over the length byte at rec[0]. The window must be no wider
// than StrMax, or a row would run on into the next record.
void PutTxt(WndType wnd, const Byte* TxtBlock, Byte StrMax) {
  CheckOnScreen(wnd);
  int w = wnd.x2 - wnd.x1 + 1;
  const Byte* rec = TxtBlock;
  for (int y = wnd.y1; y <= wnd.y2; ++y, rec += StrMax + 1) {
    Byte* p = Cell(wnd.x1, y);
    for (int k = 1; k <= w; ++k) p[(k - 1) * 2] = rec[k];
  }
}

void PutTxt(WndType wnd, const std::vector<Byte>& TxtBlock, Byte StrMax, int first) {
  CheckOnScreen(wnd);
  int w = wnd.x2 - wnd.x1 + 1;
  // With StrMax 10, record 3 starts at 2 * 11 = 22 and its first character is at 23.
  std::size_t rec = static_cast<std::size_t>(first - 1) * (StrMax + 1u);
  for (int y = wnd.y1; y <= wnd.y2; ++y, rec += StrMax + 1u) {
    Byte* p = Cell(wnd.x1, y);
    for (int k = 1; k <= w; ++k) {
      std::size_t at = rec + static_cast<std::size_t>(k);
      p[(k - 1) * 2] = at < TxtBlock.size() ? TxtBlock[at] : Byte{0};
    }
  }
}

void PutRmk(WndType& wnd, Byte z, std::string_view St1, std::string_view St2, bool StWnd) {
  const char* k = kFrames[(z >= 1 && z <= 7) ? z - 1 : 0];
  const char h = k[0], v = k[1], tl = k[2], tr = k[3], br = k[4], bl = k[5];
  int x1 = wnd.x1, y1 = wnd.y1, x2 = wnd.x2, y2 = wnd.y2;
  GotoXY(x1, y1);
  WriteChar(tl);
  for (int x = x1 + 1; x <= x2 - 1; ++x) WriteChar(h);
  WriteChar(tr);
  for (int y = y1 + 1; y <= y2 - 1; ++y) PutAt(x2, y, v);
  PutAt(x2, y2, br);
  for (int y = y1 + 1; y <= y2 - 1; ++y) PutAt(x1, y, v);
  GotoXY(x1, y2);
  WriteChar(bl);
  for (int x = x1 + 1; x <= x2 - 1; ++x) WriteChar(h);
  // The shaded and solid styles get side walls two columns thick, hence the interior that starts
  // two columns in further below.
  if (z >= 3 && z <= 6) {
    for (int y = y1 + 1; y <= y2 - 1; ++y) {
      PutAt(x2 - 1, y, v);
      PutAt(x1 + 1, y, v);
    }
  }
  // Captions come last because they overwrite edge characters. With x2 = 63 and 36 characters the
  // text covers columns 24 to 59, leaving three edge cells before the corner.
  Caption(x2 - 3 - static_cast<int>(St1.size()), y2, St1);
  // For columns 17 to 63 and a 9-character title this is 71 / 2 = 35.5, which rounds to column 36.
  Caption(static_cast<int>(Round((x1 + x2 - static_cast<int>(St2.size())) / 2.0)), y1, St2);
  if (StWnd) {
    if (z < 3) {
      SetWnd(wnd, ToByte(x1 + 1), ToByte(y1 + 1), ToByte(x2 - 1), ToByte(y2 - 1));
    } else {
      SetWnd(wnd, ToByte(x1 + 2), ToByte(y1 + 1), ToByte(x2 - 2), ToByte(y2 - 1));
    }
  }
}

// Only the normal pair goes to the console; the inverse pair waits in ts until InversColor swaps
// it in.
void SetTxtColor(Byte BkClr, Byte TxtClr, Byte IBkClr, Byte ITxtClr) {
  ts.BkColor = BkClr;
  ts.TxtColor = TxtClr;
  ts.IBkColor = IBkClr;
  ts.ITxtColor = ITxtClr;
  TextBackground(ts.BkColor);
  TextColor(ts.TxtColor);
}

void InversColor() {
  std::swap(ts.TxtColor, ts.ITxtColor);
  std::swap(ts.BkColor, ts.IBkColor);
  TextBackground(ts.BkColor);
  TextColor(ts.TxtColor);
}

void CursorOnOff(Byte sw) {
  if (sw == 0) SetCursorShape(16, 0);
  // After ResetTxtScr the stored shape is 0, 0 until GetCursor reads one again.
  if (sw == 1) SetCursorShape(ts.CursCH, ts.CursCL);
}

void GetCursor() { GetCursorShape(ts.CursCH, ts.CursCL); }

void Beep() {
  Sound(220);
  Delay(100);
  NoSound();
}

void Hlp00(Byte /*n*/, WndType /*wnd*/) {}

// Texts "ab" and "c" with StrMax 3 give the 8 bytes 2, 'a', 'b', 0, 1, 'c', 0, 0.
std::vector<Byte> MakeTxtBlock(std::initializer_list<std::string_view> texts, Byte StrMax) {
  std::vector<Byte> block(texts.size() * (StrMax + 1u), 0);
  std::size_t at = 0;
  for (std::string_view t : texts) {
    std::size_t len = std::min<std::size_t>(t.size(), StrMax);
    block[at] = static_cast<Byte>(len);
    std::memcpy(block.data() + at + 1, t.data(), len);
    at += StrMax + 1u;
  }
  return block;
}

// Points into the vector's own storage, at the length byte, as the pointer form of PutTxt expects;
// resizing the block can invalidate it.
const Byte* TxtRecord(const std::vector<Byte>& block, Byte StrMax, int k) {
  return block.data() + static_cast<std::size_t>(k - 1) * (StrMax + 1u);
}

namespace {
[[maybe_unused]] const bool kStateReset = rt::RegisterStateReset(rt::kRankTextToolkit, ResetTxtScr);
}  // namespace

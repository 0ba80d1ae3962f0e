// Text windows, frames, colour pairs and the cursor of the 80x25 text
// screen: the lowest layer of every text-mode dialog.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "core/rt.h"

// A screen rectangle; all four bounds inclusive, 1-based.
struct WndType {
  Byte x1 = 0;
  Byte y1 = 0;
  Byte x2 = 0;
  Byte y2 = 0;
};

// The toolkit's process-wide state.
struct TxtScrState {
  Word VidMem = 0;   // segment of the text video memory, set at start-up
  WndType wnd00{};   // shared scratch window
  Byte BkColor = 0;  // normal pair
  Byte TxtColor = 0;
  Byte IBkColor = 0;  // inverse (highlight) pair
  Byte ITxtColor = 0;
  Byte CursCH = 0;  // cursor shape found at start-up: start line
  Byte CursCL = 0;  //                                  end line
};

extern TxtScrState ts;

// Back to the state before start-up (tests use this).
void ResetTxtScr();
// Start-up of the toolkit, before any other use: VidMem and the cursor shape.
void InitTxtScr();

// Save buffer of a window: its cells row after row, character then
// attribute byte, no header.
using BufType = std::vector<Byte>;

void SetWnd(WndType& wnd, Byte x1, Byte y1, Byte x2, Byte y2);
// GetBuf true: a new buffer of the window's size; false: BufWnd is reused.
void SaveWnd(WndType wnd, BufType& BufWnd, bool GetBuf);
// FreeBuf true: the buffer is released afterwards.
void ViewWnd(WndType wnd, BufType& BufWnd, bool FreeBuf);
// Clears wnd in the current attribute; the console window is the whole
// screen again afterwards.
void ClsWnd(WndType wnd);
// The same for the rectangle x1..x2, y1..y2.
void ClsRect(Byte x1, Byte y1, Byte x2, Byte y2);
// s at column x, row y, in the current attribute.
void WriteAt(int x, int y, std::string_view s);
// Writes record (y - y1 + 1) of the text block into row y, character bytes
// only. Records lie StrMax + 1 bytes apart (a length byte, then StrMax
// characters); the block must hold one record per row of wnd.
void PutTxt(WndType wnd, const Byte* TxtBlock, Byte StrMax);
// The same from record `first` of a block made by MakeTxtBlock; positions
// beyond the end of the block are stored as zero (shown blank).
void PutTxt(WndType wnd, const std::vector<Byte>& TxtBlock, Byte StrMax, int first = 1);
// Frame of style z (1..7, others give 1) with St1 on the bottom edge and
// St2 centred on the top edge; StWnd true replaces wnd by the interior.
void PutRmk(WndType& wnd, Byte z, std::string_view St1, std::string_view St2, bool StWnd);
void SetTxtColor(Byte BkClr, Byte TxtClr, Byte IBkClr, Byte ITxtClr);
// Swaps the normal and the inverse pair and makes the new normal pair current.
void InversColor();
// 0 hides the cursor, 1 restores the start-up shape, others do nothing.
void CursorOnOff(Byte sw);
void GetCursor();
void Beep();
// The help callback of a menu without help.
void Hlp00(Byte n, WndType wnd);

// A text block from a list of texts: records of a length byte and StrMax
// characters, zero after each text (texts longer than StrMax are cut).
std::vector<Byte> MakeTxtBlock(std::initializer_list<std::string_view> texts, Byte StrMax);
// Address of record k (1-based) of a text block.
const Byte* TxtRecord(const std::vector<Byte>& block, Byte StrMax, int k);

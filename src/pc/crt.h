// The PC text console, keyboard, speaker and BIOS services the program uses.
// Coordinates are 1-based screen positions (column 1-80, row 1-25).
#pragma once

#include <cstdint>
#include <string_view>

#include "core/rt.h"
#include "pc/machine.h"

// --- text video memory -------------------------------------------------
// The 4000 bytes of text video memory: cell (x, y) at (y-1)*160+(x-1)*2,
// character byte then attribute byte.
std::uint8_t* VideoMemory();

// --- console ------------------------------------------------------------
void TextMode(int mode);                      // mode 3: 80x25 colour; resets window and clears
void Window(int x1, int y1, int x2, int y2);  // invalid rectangles ignored
void ClrScr();
void GotoXY(int x, int y);  // relative to the window; outside it is ignored
int WhereX();               // relative to the window
int WhereY();
void TextColor(int c);       // 0-15 (bit 7 blink kept)
void TextBackground(int c);  // colour mod 8
Byte TextAttr();
void SetTextAttr(Byte a);
void Write(std::string_view s);  // CP866 bytes at the cursor, advancing and scrolling
void WriteChar(char c);

// --- keyboard -------------------------------------------------------------
// An ordinary key gives its code; an extended key gives 0 and the next call
// its scan code.
char ReadKey();
// A key as one code (pc/keys.h): an extended key is read on to its
// scan code.
char ReadKeyCode();
bool KeyPressed();

// --- speaker ----------------------------------------------------------------
void Sound(int hz);
void Delay(int ms);
void NoSound();

// --- BIOS -----------------------------------------------------------------
void GetCursorShape(Byte& start, Byte& end);  // video 03h
void SetCursorShape(Byte start, Byte end);    // video 01h; 16,0 hides
// video 1017h: 256 colour registers of 3 bytes (6-bit values).
void GetRGB(Byte first, int count, Byte* buffer);
void SetTypematic(Byte rate, Byte delay);  // keyboard 0305h

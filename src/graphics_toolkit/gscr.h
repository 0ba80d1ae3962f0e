// The graphics screen toolkit: its shared state and its smallest services
// (graphics mode, colours, window records, the framed work window, palette,
// beep, key repeat).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/rt.h"
#include "pc/graph.h"
#include "text_toolkit/txtscr.h"  // Beep, shared by both toolkits

// Driver codes of the installed drivers and their modes.
inline constexpr Integer VESA = kDrvVESA16;
inline constexpr Integer SVGA = kDrvSVGA256;
inline constexpr Integer VESAHi = 3;
inline constexpr Integer SVGAMed = 3;
inline constexpr Integer SVGAHi = 4;
inline constexpr Integer SVGALo = 2;
inline constexpr Byte On = 1;
inline constexpr Byte Off = 0;

struct TRGB {
  Byte r = 0, g = 0, b = 0;
};
using TRGBSet = std::array<TRGB, 256>;

// The eight fill patterns of the tone picture, sparse to solid.
extern const std::array<FillPatternType, 8> Fpt;

// Shared state of the toolkit, zero at program start. The picture transform (Op, sl, sf) lives in
// trf (model/state.h), the load offsets DDXX, DDYY in grd (model/grid.h)
// and the tone band bounds Bnd in lev.
struct GrphScrState {
  Integer grDriver = 0;  // 3 EGA, 9 VGA, SVGA, VESA
  Integer grMode = 0;
  std::string bgiPath;                    // directory of the driver files (DOS path)
  Word GBkClr = 0, GLClr = 0, GFClr = 0;  // background, line, fill
  Single Xcr = 0, Ycr = 0, Fcr = 0;       // last cursor readout
  Byte Cprc = 0;                          // exponent class of number texts
};

extern GrphScrState gs;

// Back to the values at program start (tests use this).
void ResetGrphScr();

// Enters graphics mode with gs.grDriver, gs.grMode, gs.bgiPath; on failure
// writes St and the error lines to the text console, waits for a key and
// ends the program (ProgramExit{0}).
void OpenGraph(std::string_view St);
// One attempt to open the mode.
bool OpGr(Integer GrDriver, Integer GrMode, std::string_view BGIpath);
// Reads the 256 hardware colour registers (0..63 each).
void GetRGB(TRGBSet& rgb);
// On: fast key repeat; anything else: normal.
void FastKey(Byte s);
void SetGColor(Word GBC, Word GLC, Word GFC);
void SetGWnd(ViewPortType& w, Integer x1, Integer y1, Integer x2, Integer y2, bool Clip);
// Clears the window to colour 0; the viewport ends as the whole screen.
void ClsGWnd(const ViewPortType& w);
// Clears the rectangle of screen coordinates x1..x2, y1..y2 the same way.
void ClearRect(int x1, int y1, int x2, int y2);
// Frames w with tick marks every dxp/dyp pixels and the title St on its
// lower edge, then shrinks w to the inside of the frame.
void Pg(ViewPortType& w, std::string_view St, Integer dxp, Integer dyp);

/*
 * Opens the graphics mode and provides the small drawing services that the menus, the editor and
 * the cursor share. Colours chosen through SetGColor go both to the graphics library and into gs,
 * from where other code can restore them. The clearing routines work in screen coordinates and
 * leave the viewport as the whole screen, so a caller that needs its own viewport must save it
 * first.
 */
#include "graphics_toolkit/gscr.h"

#include "core/cp866.h"
#include "core/lang.h"
#include "core/state_reset.h"
#include "pc/crt.h"

GrphScrState gs;

const std::array<FillPatternType, 8> Fpt = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0x00, 0x00, 0x24, 0x00, 0x00, 0x24, 0x00, 0x00},
    {0x08, 0x80, 0x24, 0x01, 0x80, 0x24, 0x01, 0x10},
    {0x55, 0x00, 0xAA, 0x00, 0x55, 0x00, 0xAA, 0x00},
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},
    {0xAA, 0xFF, 0x55, 0xFF, 0xAA, 0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
}};

void ResetGrphScr() { gs = GrphScrState{}; }

bool OpGr(Integer GrDriver, Integer GrMode, std::string_view BGIpath) {
  Integer driver = GrDriver;
  // These two codes only select a driver by name; InitGraph needs the number that
  // InstallUserDriver returns. Other codes go through unchanged.
  if (GrDriver == VESA) driver = InstallUserDriver("VESA16");
  if (GrDriver == SVGA) driver = InstallUserDriver("SVGA256");
  if (driver == grError) return false;
  Integer mode = GrMode;
  InitGraph(driver, mode, BGIpath);
  return GraphResult() == grOk;
}

void OpenGraph(std::string_view St) {
  if (OpGr(gs.grDriver, gs.grMode, gs.bgiPath)) return;
  Write("\r\n");
  Write(St);
  Write("\r\n");
  Write(lang::Tr("    ОШИБКА! Возможно неверно задан тип граф. драйвера"_866));
  Write("\r\n");
  Write(lang::Tr("    Конец работы. Нажми любую клавишу..."_866));
  Write("\r\n");
  ReadKey();
  throw ProgramExit{0};
}

void GetRGB(TRGBSet& rgb) {
  Byte regs[256 * 3];
  GetRGB(0, 256, regs);
  // Three bytes belong to one colour, so colour 10 comes from bytes 30, 31 and 32.
  for (int i = 0; i < 256; ++i) rgb[i] = TRGB{regs[i * 3], regs[i * 3 + 1], regs[i * 3 + 2]};
}

void FastKey(Byte s) {
  if (s == On) {
    SetTypematic(4, 0);  // 20 characters a second after 250 ms
  } else {
    SetTypematic(0x0C, 1);  // 10 characters a second after 500 ms
  }
}

void SetGColor(Word GBC, Word GLC, Word GFC) {
  // The cursor code reads these fields to pick its brush colour and to set the fill back
  // afterwards.
  gs.GBkClr = GBC;
  gs.GLClr = GLC;
  gs.GFClr = GFC;
  SetColor(gs.GLClr);
  SetBkColor(gs.GBkClr);
  SetFillStyle(SolidFill, gs.GFClr);
}

void SetGWnd(ViewPortType& w, Integer x1, Integer y1, Integer x2, Integer y2, bool Clip) {
  w.x1 = x1;
  w.y1 = y1;
  w.x2 = x2;
  w.y2 = y2;
  w.Clip = Clip;
}

void ClsGWnd(const ViewPortType& w) {
  SetViewPort(w.x1, w.y1, w.x2, w.y2, true);
  ClearViewPort();
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
}

void ClearRect(int x1, int y1, int x2, int y2) {
  ViewPortType w;
  SetGWnd(w, ToInt(x1), ToInt(y1), ToInt(x2), ToInt(y2), true);
  ClsGWnd(w);
}

void Pg(ViewPortType& w, std::string_view St, Integer dxp, Integer dyp) {
  const int n = static_cast<int>(St.size());
  ViewPortType saved;
  // Must come before ClearRect, which resets the viewport.
  GetViewSettings(saved);
  // An earlier title goes first.
  ClearRect(w.x1, w.y2 - 4, w.x2 - 40, w.y2 + 3);

  SetViewPort(w.x1, w.y1, w.x2, w.y2, w.Clip);
  const int width = w.x2 - w.x1, height = w.y2 - w.y1;
  Rectangle(0, 0, width, height);
  // Marks fall strictly between the corners: a width of 100 with dxp = 25 gives 25, 50 and 75.
  // Zero draws none.
  if (dxp > 0)
    for (int r = dxp; r < width; r += dxp) Line(r, 0, r, 4);
  if (dyp > 0)
    for (int r = dyp; r < height; r += dyp) Line(0, r, 3, r);

  // The title sits across the lower frame line, 40 pixels left of the corner.
  SetViewPort(ToInt(w.x2 - (n + 5) * 8), ToInt(w.y2 - 4), ToInt(w.x2 - 40), ToInt(w.y2 + 4), true);
  SetFillStyle(SolidFill, 0);
  // The height exceeds the title strip on purpose of no account: the clipping viewport cuts the
  // bar to the strip.
  Bar(0, 0, n * 8, w.y2 + 7);
  SetColor(7);
  OutTextXY(0, 0, St);

  // The margins step over the title and the tick marks: a window (0, 0, 200, 100) with a title and
  // both kinds of ticks becomes (5, 5, 199, 95).
  w.y2 = ToInt(w.y2 - (St.empty() ? 1 : 5));
  w.x1 = ToInt(w.x1 + (dyp > 0 ? 5 : 1));
  w.x2 = ToInt(w.x2 - 1);
  w.y1 = ToInt(w.y1 + (dxp > 0 ? 5 : 2));
  SetViewPort(saved.x1, saved.y1, saved.x2, saved.y2, saved.Clip);
}

namespace {
// The initialiser makes the registration run during static initialisation; the constant itself
// only carries the call.
[[maybe_unused]] const bool kStateReset = rt::RegisterStateReset(rt::kRankGraphicsToolkit, ResetGrphScr);
}  // namespace

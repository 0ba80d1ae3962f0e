/*
 * Moves a cursor over the picture by keyboard, as a cross that points or as a square brush that
 * paints or erases. Draw switches between these phases and runs GCursor for the one in force;
 * GCursor reads keys, moves the centre through MoveKey and holds it inside the window with Clamp.
 * MakeImages draws the shapes on the screen and captures them; they are then XORed on and off, so
 * showing and hiding must pair up at the same place. ShowReadout converts the position through trf
 * and grd and leaves it in gs.
 */
#include "graphics_toolkit/cursor.h"

#include <cmath>
#include <vector>

#include "core/cp866.h"
#include "core/lang.h"
#include "core/numtext.h"
#include "graphics_toolkit/gscr.h"
#include "graphics_toolkit/numtext_short.h"
#include "model/grid.h"
#include "model/state.h"
#include "pc/crt.h"
#include "pc/keys.h"

namespace {

constexpr std::string_view kPointPrompt = "ВЫБОР ПОЛОЖЕНИЯ.  [1..9]-шаг. [F4]-рисовать. [F5]-стирать. [Esc]-выход."_866;
constexpr std::string_view kPaintPrompt =
    "РИСОВАТЬ.  [1..9]-шаг. [Alt+1..9]-размер. [F3]-переместить. [F5]-стирать."_866;
constexpr std::string_view kErasePrompt =
    "СТИРАТЬ.  [1..9]-шаг. [Alt+1..9]-размер. [F3]-переместить. [F4]-рисовать."_866;

// The images of one cursor run.
struct CursorImages {
  Integer Rcrs = 0, Dcrs = 0;
  // CrsMap is the shape XORed on and off, CrsBuf the picture saved while the shapes are drawn,
  // CrsLBuf the filled square a brush leaves behind. CrsLBuf is filled only when Brush(Put) holds.
  std::vector<Byte> CrsMap, CrsBuf, CrsLBuf;
};

bool Brush(Word Put) { return Put == 0 || Put == 2; }

void MakeImages(CursorImages& im, const PointType& c, Byte s, Word Put) {
  // Size 0 is the cross with half size 7, a 15 by 15 square; size 4 has half size 4 and covers 9
  // by 9.
  im.Rcrs = s == 0 ? 7 : CrsTp[s];
  im.Dcrs = ToInt(2 * im.Rcrs);
  const int r = im.Rcrs, d = im.Dcrs;
  ViewPortType saved;
  GetViewSettings(saved);
  SetViewPort(c.X - r, c.Y - r, c.X + r, c.Y + r, true);
  // The shapes are drawn on the visible screen, so the picture is saved before the square is
  // cleared and put back at the end.
  GetImage(0, 0, d, d, im.CrsBuf);
  ClearViewPort();
  if (Put == 1) {
    Line(0, r, d, r);
    Line(r, 0, r, d);
  } else {
    Bar(0, 0, d, d);
  }
  GetImage(0, 0, d, d, im.CrsMap);
  if (Brush(Put)) {
    SetFillStyle(SolidFill, Put == 0 ? gs.GLClr : gs.GBkClr);
    Bar(0, 0, d, d);
    GetImage(0, 0, d, d, im.CrsLBuf);
    SetFillStyle(SolidFill, gs.GFClr);
  }
  PutImage(0, 0, im.CrsBuf, CopyPut);
  SetViewPort(saved.x1, saved.y1, saved.x2, saved.y2, true);
}

void FreeImages(CursorImages& im) {
  im.CrsMap.clear();
  im.CrsBuf.clear();
  im.CrsLBuf.clear();
}

void PutAt(const CursorImages& im, const PointType& c, const std::vector<Byte>& img, int mode) {
  PutImage(c.X - im.Rcrs, c.Y - im.Rcrs, img, mode);
}

std::string ShortText(Real v) {
  std::string s = StrReal(v, 11);
  DelZero(s, 11);
  return s;
}

void ShowReadout(const PointType& c, const ViewPortType& w, Integer xc, Integer yc, bool GetFnc) {
  const PointType Op = trf.Op;
  const Real sl = trf.sl, sf = trf.sf;
  const Real DDXX = grd.DDXX, DDYY = grd.DDYY;
  // X drops the window edge and origin, is divided by the scale and gains the load offset: c.X
  // 130, w.x1 10, Op.X 20, sl 2 and DDXX 5 give 55. Y is subtracted from Op.Y because screen rows
  // grow downwards.
  gs.Xcr = static_cast<Single>((c.X - w.x1 - Op.X) / sl + DDXX);
  gs.Ycr = static_cast<Single>((Op.Y - (c.Y - w.y1) / sf) / sl + DDYY);
  const HFldType *X = grd.X, *Y = grd.Y, *F = grd.F;
  if (GetFnc && X && Y && F) {
    const int k = NearestNode(X->data(), Y->data(), grd.nX, grd.nY, gs.Xcr, gs.Ycr, DDXX, DDYY);
    if (k > 0) gs.Fcr = (*F)[k];
  }
  ClearRect(xc, yc, xc + 92, yc + 80);
  const int x = xc + 2;
  OutTextXY(x, yc, "X=" + StrInt(c.X));
  OutTextXY(x, yc + 12, std::string("(") + ShortText(gs.Xcr) + ")");
  OutTextXY(x, yc + 28, "Y=" + StrInt(c.Y));
  OutTextXY(x, yc + 40, std::string("(") + ShortText(gs.Ycr) + ")");
  if (GetFnc) OutTextXY(x, yc + 65, "F=" + ShortText(gs.Fcr));
}

void Clamp(PointType& c, const ViewPortType& w, Integer r) {
  // The right and lower limits come last, so they win when the window is narrower than the cursor.
  if (c.X < w.x1 + r) c.X = ToInt(w.x1 + r);
  if (c.Y < w.y1 + r) c.Y = ToInt(w.y1 + r);
  if (c.X > w.x2 - r) c.X = ToInt(w.x2 - r);
  if (c.Y > w.y2 - r) c.Y = ToInt(w.y2 - r);
}

}  // namespace

bool MoveKey(unsigned char code, PointType& c, Integer dl) {
  int dx = 0, dy = 0;
  switch (code) {
    case key::kUp: dy = -dl; break;
    case key::kDown: dy = dl; break;
    case key::kLeft: dx = -dl; break;
    case key::kRight: dx = dl; break;
    case key::kHome:
      dx = -dl;
      dy = -dl;
      break;
    case key::kPgUp:
      dx = dl;
      dy = -dl;
      break;
    case key::kEnd:
      dx = -dl;
      dy = dl;
      break;
    case key::kPgDn:
      dx = dl;
      dy = dl;
      break;
    default: return false;
  }
  c.X = ToInt(c.X + dx);
  c.Y = ToInt(c.Y + dy);
  return true;
}

Integer StepOf(int digit) {
  // The step grows with the square of the digit: 1 gives 1, 5 gives 24/81 * 192 + 1 = 57.9, so 58,
  // and 9 gives 190.6, so 191.
  const double d = digit / 9.0, one = 1 / 9.0;
  return ToInt(Round((d * d - one * one) * 192 + 1));
}

int NearestNode(const Single* X, const Single* Y, Integer nX, Integer nY, double x, double y) {
  return NearestNode(X, Y, nX, nY, x, y, 0, 0);
}

int NearestNode(const Single* X, const Single* Y, Integer nX, Integer nY, double Xcr, double Ycr, double DDXX,
                double DDYY) {
  double best = 1e37;
  int found = 0;
  for (int i = 1; i <= nX; ++i) {
    for (int j = 1; j <= nY; ++j) {
      const int k = NodeIndex(i, j, nX);
      const double dx = X[k] - Xcr + DDXX, dy = Y[k] - Ycr + DDYY;
      const double dist = std::sqrt(dx * dx + dy * dy);
      if (dist < best) {
        best = dist;
        found = k;
      }
    }
  }
  return found;
}

char GCursor(PointType& CrsO, Word& Put, Byte CrsSz, Integer& dl, const ViewPortType& w, std::string_view SHot,
             std::string_view St, Integer xi, Integer yi, bool Info, Integer xc, Integer yc, bool GetFnc) {
  if (St.size() > 80) St = St.substr(0, 80);
  FastKey(On);
  const int st_x2 = xi + 8 * static_cast<int>(St.size());
  if (!St.empty()) {
    ClearRect(xi, yi, st_x2, yi + 8);
    OutTextXY(xi, yi, St);
  }
  CursorImages im;
  MakeImages(im, CrsO, CrsSz, Put);
  PutAt(im, CrsO, im.CrsMap, XORPut);
  if (Info) ShowReadout(CrsO, w, xc, yc, GetFnc);
  char c;
  for (;;) {
    c = ReadKeyCode();
    const auto code = static_cast<unsigned char>(c);
    // The cursor is on the screen while a key is awaited, so it is taken off with its old image
    // and place before either changes.
    PutAt(im, CrsO, im.CrsMap, XORPut);
    // A brush stamps the spot it stood on after any key, not just after a move.
    if (Brush(Put)) PutAt(im, CrsO, im.CrsLBuf, CopyPut);
    if (!MoveKey(code, CrsO, dl)) {
      if (code >= '1' && code <= '9') {
        dl = StepOf(code - '0');
      } else if (code >= key::kAlt1 && code <= key::kAlt9 && CrsSz != 0) {
        const int k = code - key::kAlt1 + 1;
        // XORing the square just stamped with itself gives colour 0, so no mark of the old size
        // stays under the new brush.
        if (Brush(Put)) PutAt(im, CrsO, im.CrsLBuf, XORPut);
        const Integer r = CrsTp[k];
        // The new square must lie strictly inside w: with the centre 15 pixels from the left edge,
        // half size 15 is refused and 12 passes.
        if (r < CrsO.X - w.x1 && r < w.x2 - CrsO.X && r < CrsO.Y - w.y1 && r < w.y2 - CrsO.Y) {
          FreeImages(im);
          CrsSz = static_cast<Byte>(k);
          MakeImages(im, CrsO, CrsSz, Put);
        }
      }
    }
    Clamp(CrsO, w, im.Rcrs);
    PutAt(im, CrsO, im.CrsMap, XORPut);
    if (Info) ShowReadout(CrsO, w, xc, yc, GetFnc);
    if (code == key::kEnter || code == key::kEsc || SHot.find(c) != std::string_view::npos) break;
  }
  PutAt(im, CrsO, im.CrsMap, XORPut);
  if (Brush(Put)) PutAt(im, CrsO, im.CrsLBuf, CopyPut);
  FreeImages(im);
  if (!St.empty()) ClearRect(xi, yi, st_x2, yi + 8);
  FastKey(Off);
  if (Info) ClearRect(xc, yc, xc + 92, yc + 80);
  return c;
}

void Draw(const ViewPortType& w, Integer xi, Integer yi, bool Info, Integer xc, Integer yc, bool GetFnc) {
  // Steps and centre are kept here and passed by reference, so they survive a change of phase; the
  // brush size restarts at 1 or 3.
  Integer Lcrs = 4, Ldraw = 1, Lclean = 1;
  Word PutCrs = 1, PutDraw = 0, PutClean = 2;
  PointType centre{ToInt(w.x1 + 100), ToInt(w.y1 + 100)};
  auto point = [&] {
    return GCursor(centre, PutCrs, 0, Lcrs, w, key::Hot<key::kF4, key::kF5>, lang::Tr(kPointPrompt), xi, yi, Info, xc,
                   yc, GetFnc);
  };
  char c = point();
  for (;;) {
    if (c == key::kEsc) return;
    if (c == key::kF4) {
      c = GCursor(centre, PutDraw, 1, Ldraw, w, key::Hot<key::kF3, key::kF5>, lang::Tr(kPaintPrompt), xi, yi, Info, xc,
                  yc, GetFnc);
    } else if (c == key::kF5) {
      c = GCursor(centre, PutClean, 3, Lclean, w, key::Hot<key::kF3, key::kF4>, lang::Tr(kErasePrompt), xi, yi, Info,
                  xc, yc, GetFnc);
    } else {
      c = point();
    }
  }
}

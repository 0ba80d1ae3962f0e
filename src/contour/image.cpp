// The positioning dialogue: moving and scaling the picture with the keys,
// the read-out panel and the two help lines.
#include <cmath>

#include "contour/contour.h"
#include "core/lang.h"
#include "core/numtext.h"
#include "graphics_toolkit/gscr.h"
#include "graphics_toolkit/numtext_short.h"
#include "model/state.h"
#include "pc/crt.h"
#include "pc/keys.h"

namespace {

// The _866 literals hold the help text in code page 866, and lang::Tr receives them in that form
// when they are drawn. St3 is St2 without the [Del] entry, for the tone style.
constexpr std::string_view St1 = "[Esc] - выход.   [Стрелки] - двигать.   [+,-] - масштаб по X,Y."_866;
constexpr std::string_view St2 = "[Ins,Shift+Ins] - масштаб по Y.   [Del] - сетка.  [1..9] - шаг."_866;
constexpr std::string_view St3 = "[Ins,Shift+Ins] - масштаб по Y.   [1..9] - шаг."_866;

// Keys after which the picture is redrawn: Sch in the isoline style, Pch
// (the same without Del) in the tone style.
bool InPch(Byte ch) {
  // '0' belongs here as the counterpart of Ins: PositionKey divides sf by incY for it. The step
  // digits are therefore only '1' to '9'.
  switch (ch) {
    case '+':
    case '-':
    case '0':
    case key::kHome:
    case key::kUp:
    case key::kPgUp:
    case key::kLeft:
    case key::kRight:
    case key::kEnd:
    case key::kDown:
    case key::kPgDn:
    case key::kIns: return true;
    default: return false;
  }
}
bool InSch(Byte ch) { return ch == key::kDel || InPch(ch); }

// The help strip at the bottom of the screen, cleared; viewport left on it.
void ClearHelpStrip() {
  // Text coordinates count from the viewport's corner, so after this call Image writes its two
  // lines at y 0 and 12 of a strip 21 pixels high.
  SetViewPort(0, GetMaxY() - 20, GetMaxX(), GetMaxY(), true);
  ClearViewPort();
}

void Refuse() {
  Sound(220);
  Delay(100);
  // The speaker sounds until it is told to stop, so the delay alone would not end the tone.
  NoSound();
}

std::string ShortReal(Real v) {
  std::string st = StrReal(v, 10);
  DelZero(st, 10);
  return st;
}

}  // namespace

void SIS(char ch, const ViewPortType& w) {
  // The scale factor is 1.5^(d/9): '9' gives 1.5 and '3' about 1.145, so nine presses at '1' equal
  // one at '9', up to rounding.
  const int d = ch - '0';
  // Worked out in extended precision, kept as a Real.
  ctr.inc = ChkReal(static_cast<double>(std::exp(d * std::log(1.5L) / 9)));
  ctr.incY = ctr.inc;
  const Real f = d / 9.0;
  // The move grows with the square of the digit. In a window with y2 - y1 = 300, '9' gives 30
  // pixels, '3' gives 3 and '1' gives 0.
  ctr.dl = ToInt(Round(0.1 * (w.y2 - w.y1) * f * f));
}

bool PositionKey(char ch, Setting<OnOff>& Grd) {
  // Everything is worked out on copies, so a refused key leaves trf as it was; long lets the sum
  // pass the 16-bit range before it is tested.
  long ox = trf.Op.X, oy = trf.Op.Y;
  Real sl = trf.sl, sf = trf.sf;
  const long dl = ctr.dl;
  switch (static_cast<Byte>(ch)) {
    case key::kUp: oy -= dl; break;
    case key::kPgUp:
      oy -= dl;
      ox += dl;
      break;
    case key::kRight: ox += dl; break;
    case key::kPgDn:
      oy += dl;
      ox += dl;
      break;
    case key::kDown: oy += dl; break;
    case key::kEnd:
      oy += dl;
      ox -= dl;
      break;
    case key::kLeft: ox -= dl; break;
    case key::kHome:
      oy -= dl;
      ox -= dl;
      break;
    case '+': sl = sl * ctr.inc; break;
    case '-': sl = sl / ctr.inc; break;
    case key::kIns: sf = sf * ctr.incY; break;
    case '0': sf = sf / ctr.incY; break;
    // The grid switch leaves the transform alone and so skips the range checks.
    case key::kDel: Grd = Grd == OnOff::kOn ? OnOff::kOff : OnOff::kOn; return true;
    // Other keys, Esc included, count as accepted; otherwise Image would beep at them.
    default: return true;
  }
  // This must precede the narrowing to Integer, which could turn an origin beyond the range into a
  // different one.
  if (ox < -32768 || ox > 32767 || oy < -32768 || oy > 32767) return false;
  const PointType Op{static_cast<Integer>(ox), static_cast<Integer>(oy)};
  if (!PositionMappable(Op, sl, sf)) return false;
  trf.Op = Op;
  trf.sl = ChkReal(sl);
  trf.sf = ChkReal(sf);
  return true;
}

void contour::Info(const ViewPortType& w1) {
  ClsGWnd(w1);
  SetColor(ClrLn);
  const int x = w1.x1 + 8;
  OutTextXY(x, w1.y1, "X0=" + StrInt(trf.Op.X));
  OutTextXY(x, w1.y1 + 28, "Y0=" + StrInt(trf.Op.Y));
  OutTextXY(x, w1.y1 + 56, "ScXY=" + ShortReal(trf.sl));
  // Shown relative to the medium's base factor, so an unscaled picture reads 1.
  OutTextXY(x, w1.y1 + 84, "ScY =" + ShortReal(trf.sf / ctr.sf0));
}

void Image(const ViewPortType& w) {
  const bool iso = cfg.Stl == PictureStyle::kIsolines;
  ClearHelpStrip();
  OutTextXY(0, 0, lang::Tr(St1));
  OutTextXY(0, 12, iso ? lang::Tr(St2) : lang::Tr(St3));
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  ViewPortType w1;
  SetGWnd(w1, w.x2 + 10, w.y1 + 30, GetMaxX(), w.y2 - 1, true);
  PaintImage(cfg.Grd.Value(), w);
  // The steps must be set before the first key is read, since PositionKey uses them.
  SIS('3', w);
  contour::Info(w1);
  Byte ch;
  do {
    ch = static_cast<Byte>(ReadKeyCode());
    if (ch >= '1' && ch <= '9') {
      SIS(static_cast<char>(ch), w);
      // Goes to the loop's test, which a digit passes; a new step alone needs no redraw.
      continue;
    }
    if (!PositionKey(static_cast<char>(ch), cfg.Grd)) Refuse();
    if ((InSch(ch) && cfg.Stl == PictureStyle::kIsolines) || (InPch(ch) && cfg.Stl == PictureStyle::kTone)) {
      PaintImage(cfg.Grd.Value(), w);
      contour::Info(w1);
    }
  } while (ch != key::kEsc);
  // Esc only clears the help and the panel; the position reached stays in trf.
  ClearHelpStrip();
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  ClsGWnd(w1);
}

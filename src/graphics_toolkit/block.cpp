/*
 * Lets the user drag an image over the graphics screen by keyboard, and builds text annotation on
 * top of that. Each key of a drag takes the image off, changes the position, step or drawing mode,
 * and draws it again; the picture beneath survives only in that order. The annotation loop picks a
 * point, takes text typed there, cuts it out of the screen as an image and hands it to the drag.
 */
#include "graphics_toolkit/block.h"

#include "core/cp866.h"
#include "core/lang.h"
#include "graphics_toolkit/cursor.h"
#include "graphics_toolkit/gedit.h"
#include "graphics_toolkit/gscr.h"
#include "pc/crt.h"
#include "pc/keys.h"

namespace {

constexpr std::string_view kPointPrompt = "ВЫБОР ПОЛОЖЕНИЯ.  [1..9]-шаг. [Enter]-начать ввод. [Esc]-выход."_866;
constexpr std::string_view kMovePrompt =
    "ПРЕМЕЩЕНИЕ БЛОКА. [1..9]-шаг. [Ins]-тип наложения. [Enter]-конец. [Esc]-отмена."_866;

void Under(const PointType& R, const PointType& dL, std::vector<Byte>& buf) {
  GetImage(R.X, R.Y, R.X + dL.X - 1, R.Y + dL.Y - 1, buf);
}

// Undoes the last draw: buf, saved before it, replaces copied pixels, while a second XOR cancels
// the first. R and Put must still be those of that draw.
void TakeOff(const PointType& R, const std::vector<Byte>& BitMap, const std::vector<Byte>& buf, Word Put) {
  if (Put != 1) {
    PutImage(R.X, R.Y, buf, CopyPut);
  } else {
    PutImage(R.X, R.Y, BitMap, XORPut);
  }
}

void Clamp(PointType& R, const PointType& dL, const ViewPortType& w) {
  if (R.X < w.x1) R.X = w.x1;
  if (R.Y < w.y1) R.Y = w.y1;
  // With w.x2 = 99 and a block 20 wide, R.X = 90 becomes 80, so it covers 80 to 99.
  if (R.X + dL.X - 1 > w.x2) R.X = ToInt(w.x2 - dL.X + 1);
  if (R.Y + dL.Y - 1 > w.y2) R.Y = ToInt(w.y2 - dL.Y + 1);
}

}  // namespace

char MoveBitMap(PointType& R, PointType dL, const std::vector<Byte>& BitMap, Word& Put, bool ChngPut,
                const ViewPortType& w, Integer Nl, std::string_view St, Integer xi, Integer yi) {
  if (dL.Y < 0) return 0;
  if (St.size() > 80) St = St.substr(0, 80);
  const int st_x2 = xi + 8 * static_cast<int>(St.size());
  if (!St.empty()) {
    ClearRect(xi, yi, st_x2, yi + 8);
    OutTextXY(xi, yi, St);
  }
  if (Nl > 9 || Nl < 1) Nl = 3;
  Integer step = StepOf(Nl);
  std::vector<Byte> buf;
  if (Put != 1) Under(R, dL, buf);
  PutImage(R.X, R.Y, BitMap, static_cast<int>(Put));
  char c;
  for (;;) {
    c = ReadKeyCode();
    const auto code = static_cast<unsigned char>(c);
    if (code == key::kEnter || code == key::kEsc) break;
    TakeOff(R, BitMap, buf, Put);
    if (!MoveKey(code, R, step)) {
      if (code == key::kIns && ChngPut) {
        Put = Put == 0 ? 1 : 0;
      } else if (code >= '1' && code <= '9') {
        step = StepOf(code - '0');
      }
    }
    Clamp(R, dL, w);
    if (Put != 1) Under(R, dL, buf);
    PutImage(R.X, R.Y, BitMap, static_cast<int>(Put));
  }
  if (c == key::kEsc) TakeOff(R, BitMap, buf, Put);
  if (!St.empty()) ClearRect(xi, yi, st_x2, yi + 8);
  return c;
}

void Script(const ViewPortType& w, Integer xi, Integer yi) {
  Integer Lcrs = 4;
  Word PutCrs = 1;
  PointType centre{ToInt(w.x1 + 10), ToInt(w.y1 + 10)};
  for (;;) {
    const char c = GCursor(centre, PutCrs, 0, Lcrs, w, "", lang::Tr(kPointPrompt), xi, yi, false, 0, 0, false);
    if (c == key::kEsc) return;
    PointType R = centre;
    PointType dL{0, -1};
    TxtGEdit(R, dL, 12, true, xi, yi);
    if (dL.Y == -1) continue;
    std::vector<Byte> image;
    GetImage(R.X, R.Y, R.X + dL.X - 1, R.Y + dL.Y - 1, image);
    // XOR of the pixels with themselves leaves colour 0, so the typed text is gone before
    // MoveBitMap saves what lies under its copy.
    PutImage(R.X, R.Y, image, XORPut);
    Word put = 0;
    MoveBitMap(R, dL, image, put, true, w, 3, lang::Tr(kMovePrompt), xi, yi);
  }
}

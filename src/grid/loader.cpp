#include "grid/loader.h"

#include <string>

#include "core/lang.h"
#include "core/numtext.h"
#include "dos/dos.h"
#include "grid/files.h"
#include "grid/readers.h"
#include "model/levels.h"
#include "pc/crt.h"
#include "text_toolkit/msgbox.h"
#include "text_toolkit/txtscr.h"

namespace {

// The progress window below a menu item and its "ОСТАЛОСЬ" figure.
struct ProgressType {
  WndType outer{};
  WndType inner{};
  BufType buf;
  long long shown = -1;  // the figure shown, written again only when it changes
};

void OpenProgress(ProgressType& pg, AnchorType at, Byte BkClr, Byte TxtClr) {
  const Byte x = at.x, y = at.y;
  SetWnd(pg.outer, x, static_cast<Byte>(y + 1), static_cast<Byte>(x + 21), static_cast<Byte>(y + 5));
  SaveWnd(pg.outer, pg.buf, true);
  SetTxtColor(BkClr, TxtClr, 1, 14);
  pg.inner = pg.outer;
  PutRmk(pg.inner, 2, "", "", true);
  ClsWnd(pg.inner);
  GotoXY(pg.inner.x1, pg.inner.y1);
  Write(lang::Tr(" ПОДОЖДИТЕ НЕМНОГО,"_866));
  GotoXY(pg.inner.x1, pg.inner.y1 + 1);
  Write(lang::Tr("   идет загрузка."_866));
  GotoXY(pg.inner.x1, pg.inner.y1 + 2);
  Write(lang::Tr("   ОСТАЛОСЬ 100%"_866));
}

// Remaining percent: top - span*s/N, rounded halves to even; written after
// every item.
void ShowProgress(ProgressType& pg, double top, double span, long s, long n) {
  long long p = Round(top - span * static_cast<double>(s) / static_cast<double>(n));
  if (p == pg.shown) return;
  pg.shown = p;
  GotoXY(pg.inner.x1 + 12, pg.inner.y1 + 2);
  Write(StrInt(p, 3));
}

void CloseProgress(ProgressType& pg) { ViewWnd(pg.outer, pg.buf, true); }

// A failed pass: the message, the screen restored, the colours swapped.
bool Fail(ProgressType& pg, Integer code) {
  Error(code, kBoxError);
  CloseProgress(pg);
  InversColor();
  return false;
}

void OpenOrFail(dos::TextFile& f, std::string_view name) {
  if (int e = OpenGridFile(f, name); e != 0) throw RunError{e};
}

// The node records, first index slowest in the file.
bool ReadXY(ProgressType& pg) {
  dos::TextFile f;
  OpenOrFail(f, cfg.XYfile);
  const Integer code = ReadXYNodes(f, grd, [&](long s, long n) { ShowProgress(pg, 100, 40, s, n); });
  f.Close();
  return code == 0 || Fail(pg, code);
}

// The grid-only style: a constant field that no level crosses.
void FillGridOnly(ProgressType& pg) {
  cfg.Ftype = 1;
  lev.minFF = 0;
  lev.maxFF = 1;
  cfg.Stl = PictureStyle::kIsolines;
  cfg.grdOn = 1;
  const long nX = grd.nX, nY = grd.nY, n = nX * nY;
  FitGrid(grd.F, n);
  long s = 0;
  for (long i = 1; i <= nX; ++i) {
    for (long j = 1; j <= nY; ++j) {
      At(grd.F, NodeIndex(i, j, nX)) = 2.0f;
      ++s;
      ShowProgress(pg, 60, 40, s, n);
    }
  }
}

// The function records (cell counts while a type-2 file is read).
bool ReadF(ProgressType& pg) {
  cfg.grdOn = 0;
  dos::TextFile f;
  OpenOrFail(f, cfg.Ffile);
  const Integer code =
      ReadFValues(f, grd, cfg.Ftype, lev.minFF, lev.maxFF, [&](long s, long n) { ShowProgress(pg, 60, 40, s, n); });
  f.Close();
  return code == 0 || Fail(pg, code);
}

// Type 2 in the isoline style: each cell becomes a pseudo-node inside it,
// moving from the cell's first corner over its centre to its far corner so
// that the outline stays. In place: no write hits a node still to be read.
void CellsToNodes(ProgressType& pg, long i0, long j0) {
  const long nX = grd.nX, nY = grd.nY, nX2 = nX + 1, n = nX * nY;
  long s = 0;
  for (long j = 1; j <= nY; ++j) {
    const Single b = j < j0 ? static_cast<Single>((j - 1) * 0.5L / (j0 - 2))
                            : static_cast<Single>(((nY - j) * 0.5L + (j - j0)) / (nY - j0));
    for (long i = 1; i <= nX; ++i) {
      const Single a = i < i0 ? static_cast<Single>((i - 1) * 0.5L / (i0 - 2))
                              : static_cast<Single>(((nX - i) * 0.5L + (i - i0)) / (nX - i0));
      const long k00 = NodeIndex(i, j, nX2), k01 = NodeIndex(i, j + 1, nX2);
      const Extended ea = a, eb = b;
      for (HFldType* p : {grd.X, grd.Y}) {
        Extended v = (1 - eb) * ((1 - ea) * At(p, k00) + ea * At(p, k00 + 1)) +
                     eb * ((1 - ea) * At(p, k01) + ea * At(p, k01 + 1));
        At(p, NodeIndex(i, j, nX)) = ToSingle(v);
      }
      ++s;
      ShowProgress(pg, 20, 20, s, n);
    }
  }
}

// Type 1 in the tone style: each cell gets the mean of its four corners,
// packed in place.
void NodesToCells(ProgressType& pg) {
  const long nX = grd.nX, nY = grd.nY, n = nX * nY;
  long s = 0;
  for (long j = 1; j <= nY - 1; ++j) {
    for (long i = 1; i <= nX - 1; ++i) {
      const long k = NodeIndex(i, j, nX);
      Extended v =
          (static_cast<Extended>(At(grd.F, k)) + At(grd.F, k + 1) + At(grd.F, k + nX + 1) + At(grd.F, k + nX)) * 0.25L;
      At(grd.F, CellIndex(i, j, nX)) = ToSingle(v);
      ++s;
      ShowProgress(pg, 20, 20, s, n);
    }
  }
}

// The conversion of the data for the style; false after message 15.
bool Convert(ProgressType& pg) {
  const bool tone = cfg.Stl == PictureStyle::kTone;
  const bool iso = cfg.Stl == PictureStyle::kIsolines;
  if (cfg.Ftype == 2 && tone) {
    grd.nX = ToInt(grd.nX + 1);
    grd.nY = ToInt(grd.nY + 1);
  } else if (cfg.Ftype == 2 && iso) {
    if (grd.nX < 5 || grd.nY < 5) {
      grd.nX = ToInt(grd.nX + 1);
      grd.nY = ToInt(grd.nY + 1);
      return Fail(pg, 15);
    }
    CellsToNodes(pg, Round((grd.nX + 1) * 0.5), Round((grd.nY + 1) * 0.5));
  } else if (cfg.Ftype == 1 && tone) {
    NodesToCells(pg);
  }
  return true;
}

}  // namespace

bool Done(AnchorType at, Byte BkClr, Byte TxtClr) {
  SetnISOmax();
  if (ChkBGI(true) != 0 || ChkXY(true, 2) != 0 || (cfg.Stl != PictureStyle::kGrid && ChkF(true, 2) != 0)) {
    InversColor();
    return false;
  }
  ProgressType pg;
  OpenProgress(pg, at, BkClr, TxtClr);
  if (!ReadXY(pg)) return false;
  if (cfg.Stl == PictureStyle::kGrid) {
    FillGridOnly(pg);
  } else {
    if (!ReadF(pg)) return false;
    if (!Convert(pg)) return false;
    UpdateLevels();
  }
  CloseProgress(pg);
  return true;
}

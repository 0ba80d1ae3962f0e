#include "settings/menu_files.h"

#include <algorithm>
#include <string>

#include "core/cp866.h"
#include "core/lang.h"
#include "dos/dos.h"
#include "grid/files.h"
#include "model/state.h"
#include "pc/keys.h"
#include "settings/menu_style.h"
#include "settings/panel.h"
#include "settings/pct.h"
#include "text_toolkit/menu.h"
#include "text_toolkit/msgbox.h"
#include "text_toolkit/strutil.h"
#include "text_toolkit/txtscr.h"

namespace {

// The chooser window anchored at (x, y) for n listed names: saved, drawn
// and cleared. Returns the rectangle the names are laid out in.
WndType OpenChooser(Byte x, Byte y, int n, WndType& wnd, BufType& buf) {
  wnd = ChooserWindow(x, y, n);
  SaveWnd(wnd, buf, true);
  SetTxtColor(7, 0, 0, 7);
  ClsWnd(wnd);
  PutRmk(wnd, 2, "", lang::Tr(" Установите имя файла "_866), false);
  return WndType{ToByte(wnd.x1 + 2), ToByte(wnd.y1 + 1), ToByte(wnd.x2 - 2), ToByte(wnd.y2 - 1)};
}

// Item 1: the grid file. Returns the item made current next.
Byte ChooseXY(const MnuType& mnu1, const FListType& xy) {
  WndType wnd;
  BufType buf;
  WndType names = OpenChooser(mnu1.x1[1], mnu1.y1[1], xy.n, wnd, buf);
  Byte next = mnu1.n;
  if (ChsFName(cfg.XYfile, xy, names, "") == key::kEnter) {
    cfg.Ffile = std::string("?");  // a new grid invalidates the function file
    next = 2;
    SetTxtColor(1, 15, 1, 15);
    if (ChkXY(true, 2) == 0) InfoGrid();
  }
  ViewWnd(wnd, buf, true);
  return next;
}

// Item 2: a function file of the current grid file.
Byte ChooseF2D(const MnuType& mnu1) {
  FListType all;
  GetFList(cfg.dir, "*.F2D", all);
  if (all.n == 0) {
    Error(9, kBoxError);
    return 1;
  }
  FListType sel;
  SelectF2D(cfg.dir, all, cfg.XYfile, sel);
  if (sel.n == 0) {
    Error(6, kBoxError);
    return 1;
  }
  WndType wnd;
  BufType buf;
  // The window is sized for all the folder's function files, not only the
  // ones offered for this grid.
  WndType names = OpenChooser(mnu1.x1[2], mnu1.y1[2], all.n, wnd, buf);
  if (ChsFName(cfg.Ffile, sel, names, "") == key::kEnter) ChkF(true, 2);
  ViewWnd(wnd, buf, true);
  return 3;
}

// Item 3: a PCT file, read at once.
Byte ChoosePCT(const MnuType& mnu1) {
  FListType pct;
  GetFList(cfg.dir, "*.PCT", pct);
  if (pct.n == 0) {
    Error(13, kBoxWarning);
    return 1;
  }
  WndType wnd;
  BufType buf;
  WndType names = OpenChooser(mnu1.x1[1], mnu1.y1[3], pct.n, wnd, buf);
  if (ChsFName(cfg.PCTfile, pct, names, "") == key::kEnter) ReadPCT();
  ViewWnd(wnd, buf, true);
  return 3;
}

}  // namespace

void SelectF2D(std::string_view dir, const FListType& all, std::string_view XYfile, FListType& sel) {
  sel.n = 0;
  sel.FL[1].clear();
  for (int k = 1; k <= all.n; ++k) {
    dos::TextFile f;
    f.Assign(std::string(dir) + "\\" + all.FL[k]);
    if (f.Reset() != 0) continue;
    f.ReadLn();
    long type = 0;
    bool ok = f.ReadInteger(type) == 0;
    std::string owner;
    if (ok) {
      cfg.Ftype = ToByte(type);
      f.SkipLine();
      owner = f.ReadLn(255);
    }
    if (ok && StUpCase(owner) == XYfile) {
      ++sel.n;
      sel.FL[sel.n] = all.FL[k];
    }
    f.Close();
  }
}

Byte Files(AnchorType at) {
  if (cfg.dir == "?") {
    Error(7, kBoxError);
    InversColor();
    return 2;
  }
  if (cfg.dir.empty()) cfg.dir = std::string(".");
  FListType xy;
  GetFList(cfg.dir, "*.XY", xy);
  if (xy.n == 0) {
    Error(8, kBoxError);
    InversColor();
    return 2;
  }
  Byte x = at.x;
  Byte y = at.y;
  WndType wnd{x, ToByte(y + 1), ToByte(x + 11), ToByte(y + 5)};
  BufType buf;
  SetTxtColor(11, 4, 1, 14);
  WndType inner = OpenPanel(wnd, buf);
  MnuType mnu1;
  SetMenu(mnu1, "0|0|0", "0|1|2", lang::Tr("XY -файл|F2D-файл|PCT-файл"_866), "", ToByte(inner.x1 + 1), inner.y1, 1);
  while (Menu(mnu1, 0, Hlp00, ts.wnd00) == key::kEnter) {
    switch (mnu1.n) {
      case 1: mnu1.n = ChooseXY(mnu1, xy); break;
      case 2: mnu1.n = ChooseF2D(mnu1); break;
      default: mnu1.n = ChoosePCT(mnu1); break;
    }
    SetTxtColor(11, 4, 1, 14);
  }
  SetTxtColor(1, 14, 11, 4);
  ViewWnd(wnd, buf, true);
  return 4;
}

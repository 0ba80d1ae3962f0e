#include "settings/menu_style.h"

#include "core/cp866.h"
#include "core/lang.h"
#include "core/numtext.h"
#include "grid/files.h"
#include "grid/loader.h"
#include "model/state.h"
#include "pc/keys.h"
#include "settings/panel.h"
#include "text_toolkit/arredit.h"
#include "text_toolkit/edit.h"
#include "text_toolkit/msgbox.h"
#include "text_toolkit/strutil.h"

namespace {

// The window of a prompt or choice box under item n of mnu1, Lw wide.
WndType BoxUnder(const MnuType& mnu1, Byte n, Byte Lw) {
  Byte x = mnu1.x1[n];
  Byte y = mnu1.y1[n];
  return WndType{x, ToByte(y + 1), ToByte(x + Lw), ToByte(y + 3)};
}

// Saves, clears and frames a box in black on light grey.
void OpenBox(WndType box, BufType& buf, std::string_view caption) {
  SaveWnd(box, buf, true);
  SetTxtColor(7, 0, 0, 7);
  ClsWnd(box);
  PutRmk(box, 2, "", caption, false);
}

// Saves wnd and draws a framed help panel in it in the current colours.
void OpenHelp(WndType wnd, BufType& buf, void (*help)(WndType)) {
  SaveWnd(wnd, buf, true);
  help(wnd);
}

constexpr std::string_view kStyleItems = "ИЗОЛИНИИ|ТОНОВЫЙ РИСУНОК|СЕТКА"_866;
constexpr std::string_view kIsoItems =
    "Сетка|Мин. уровень|Макс. уровень|Нуль. уровень|Кол-во уровней|Редактировать уровни"_866;
constexpr std::string_view kToneItems = "Мин.  уровень|Макс. уровень"_866;

// The level prompt under item n of the sub-menu: repeated while Enter
// brings neither "AUTO" nor a number. True when a valid text was entered.
bool LevelPrompt(std::string& text, const MnuType& sub, Byte n, bool resets_table) {
  Real rl = 0;
  Integer in = 0;
  for (;;) {
    char c = LoadNm(text, rl, in, sub, lang::Tr(" Введите уровень "_866), 0, 0, n, 24, 5, kNmText, 0, 0);
    if (resets_table) lev.EditIso = LevelSection::kNotEdited;
    if (c != key::kEnter) return false;
    text = StUpCase(text);
    if (IsLevelText(text)) return true;
    Beep();
    text = std::string("?");
  }
}

void GridChoice(MnuType& sub) {
  Byte x = sub.x1[1];
  Byte y = sub.y1[1];
  MnuType onoff;
  SetMenu(onoff, "3|13", "0|0", lang::Tr("ВКЛ.|ВЫКЛ."_866), "", ToByte(x + 3), ToByte(y + 2), 1);
  std::string grid(cfg.Grd.Word());
  SetNm(grid, sub, onoff, lang::Tr(" Установите режим "_866), 1, 24);
  cfg.Grd = lang::Stored(grid);
}

void CountPrompt(const MnuType& sub, Byte n) {
  std::string nm;
  Real rl = 0;
  // Built by insert: clang 14 crashes on a local std::string initialised from a _866 literal.
  std::string caption = StrInt(lev.nISOmax, 2);
  caption.insert(0, lang::Tr(" Введите число <="_866));
  LoadNm(nm, rl, lev.nISO, sub, caption, 1, lev.nISOmax, n, 24, 5, kNmInt, 0, 0);
  lev.EditIso = LevelSection::kNotEdited;
}

// Hand editing of the level table. False when the table is too long for
// the driver and so was not opened. The loader's progress window hangs
// below `build`.
bool EditLevels(const MnuType& sub, AnchorType build) {
  if (lev.nISO > lev.nISOmax) {
    Error(17, kBoxError);
    return false;
  }
  Done(build, 9, 14);  // fresh levels while they are generated; the editor opens anyway
  WndType help{2, 14, 45, 24};
  BufType buf;
  SetTxtColor(11, 4, 1, 14);
  OpenHelp(help, buf, HlpArrEdit);
  CursorOnOff(1);
  SetTxtColor(7, 0, 1, 14);
  Byte x = sub.x1[1];
  Byte y = sub.y1[1];
  WndType w{ToByte(x + 5), y, ToByte(x + 29), ToByte(y + 19)};
  ArrEdit(w, lev.LevISO, lev.nISO, lev.nISOmax, 12, -1, lang::Tr(" Редактируйте "_866), "", -1E38, 1E38);
  CursorOnOff(0);
  lev.EditIso = LevelSection::kEdited;
  ViewWnd(help, buf, true);
  return true;
}

// The isoline sub-menu's action for its current item; returns the next item.
Byte IsolineAction(MnuType& sub, AnchorType build) {
  switch (sub.n) {
    case 1: GridChoice(sub); return 2;
    case 2: LevelPrompt(lev.mnLv, sub, 2, true); return 3;
    case 3: LevelPrompt(lev.mxLv, sub, 3, true); return 4;
    case 4:
      if (LevelPrompt(lev.zrLv, sub, 4, false)) {
        Real v = 0;
        if (lev.zrLv == words::kAuto || !ValReal(lev.zrLv, v)) v = 0;
        lev.zeroF = static_cast<Single>(v);
      }
      return 5;
    case 5: CountPrompt(sub, 5); return 6;
    default: return EditLevels(sub, build) ? 1 : sub.n;
  }
}

// The tone sub-menu's action; a next item past the last closes the menu.
Byte ToneAction(MnuType& sub) {
  if (sub.n == 1) {
    LevelPrompt(lev.mnLv, sub, 1, true);
    return 2;
  }
  LevelPrompt(lev.mxLv, sub, 2, true);
  return 3;
}

// The sub-menu box of the chosen style, its menu and its loop.
void StyleSubMenu(const MnuType& smnu, AnchorType build) {
  bool iso = cfg.Stl == PictureStyle::kIsolines;
  Byte a = smnu.x1[1];
  Byte b = smnu.y1[1];
  WndType box = iso ? WndType{a, ToByte(b + 1), ToByte(a + 25), ToByte(b + 8)}
                    : WndType{smnu.x1[2], ToByte(b + 1), ToByte(smnu.x1[2] + 18), ToByte(b + 4)};
  BufType buf;
  SetTxtColor(11, 4, 1, 14);
  WndType inner = OpenPanel(box, buf);
  cfg.grdOn = 0;
  if (!iso && cfg.Stl != PictureStyle::kTone) {  // the grid alone has nothing more to set
    ViewWnd(box, buf, true);
    return;
  }
  MnuType sub;
  if (iso) {
    SetMenu(sub, "0|0|0|0|0|0", "0|1|2|3|4|5", lang::Tr(kIsoItems), "", ToByte(inner.x1 + 2), inner.y1, 1);
  } else {
    SetMenu(sub, "0|0", "0|1", lang::Tr(kToneItems), "", ToByte(inner.x1 + 2), inner.y1, 1);
  }
  while (Menu(sub, 0, Hlp00, ts.wnd00) == key::kEnter) {
    Byte next = iso ? IsolineAction(sub, build) : ToneAction(sub);
    SetTxtColor(11, 4, 1, 14);
    sub.n = next;
  }
  ViewWnd(box, buf, true);
}

}  // namespace

WndType OpenPanel(WndType wnd, BufType& buf) {
  SaveWnd(wnd, buf, true);
  WndType inner = wnd;
  PutRmk(inner, 2, "", "", true);
  ClsWnd(inner);
  return inner;
}

bool IsLevelText(std::string_view s) {
  Real v = 0;
  return s == words::kAuto || ValReal(s, v);
}

char LoadNm(std::string& Nm, Real& Rl, Integer& Int, const MnuType& mnu1, std::string_view Str, Real fmin, Real fmax,
            Byte n, Byte Lw, Byte Hw, Byte pr, Byte m, Byte k) {
  WndType help{34, 18, 78, 24};
  BufType help_buf;
  OpenHelp(help, help_buf, HlpEdit);
  WndType box = BoxUnder(mnu1, n, Lw);
  BufType box_buf;
  OpenBox(box, box_buf, Str);
  CursorOnOff(1);
  Byte row = ToByte(box.y1 + 1);
  WndType field{ToByte(box.x1 + Hw), row, ToByte(box.x2 - Hw), row};
  char c = key::kEsc;
  switch (pr) {
    case kNmText: c = StrEdit(Nm, field, ""); break;
    case kNmReal: c = RlEdit(Rl, fmin, fmax, "", field, m, k); break;
    case kNmInt: c = IntEdit(Int, ToInt(Round(fmin)), ToInt(Round(fmax)), "", field); break;
    default: break;
  }
  CursorOnOff(0);
  ViewWnd(box, box_buf, true);
  ViewWnd(help, help_buf, true);
  return c;
}

char SetNm(std::string& Nm, MnuType& mnu1, MnuType& mnu2, std::string_view Str, Byte n, Byte Lw) {
  WndType box = BoxUnder(mnu1, n, Lw);
  BufType buf;
  OpenBox(box, buf, Str);
  char c = Menu(mnu2, 0, Hlp00, ts.wnd00);
  Nm = mnu2.nm;
  ViewWnd(box, buf, true);
  return c;
}

Byte Style(AnchorType at, AnchorType build) {
  if (ChkXY(true, 2) != 0) {
    InversColor();
    return 3;
  }
  Byte X = at.x;
  Byte Y = at.y;
  WndType wnd{X, ToByte(Y + 1), ToByte(X + 35), ToByte(Y + 3)};
  BufType buf;
  OpenBox(wnd, buf, lang::Tr(" Установите стиль "_866));
  MnuType smnu;
  SetMenu(smnu, "2|12|29", "0|0|0", lang::Tr(kStyleItems), "", X, ToByte(Y + 2), 1);
  if (Menu(smnu, 0, Hlp00, ts.wnd00) == key::kEnter) {
    cfg.Stl = lang::Stored(smnu.nm);
    SetTxtColor(11, 4, 1, 14);
    StyleSubMenu(smnu, build);
  }
  ViewWnd(wnd, buf, true);
  SetTxtColor(1, 14, 11, 4);
  return 5;
}

#include "settings/menu_conf.h"

#include <string>

#include "core/cp866.h"
#include "core/lang.h"
#include "core/numtext.h"
#include "core/rt.h"
#include "model/drivers.h"
#include "model/levels.h"
#include "model/state.h"
#include "pc/keys.h"
#include "settings/menu_style.h"
#include "text_toolkit/menu.h"
#include "text_toolkit/strutil.h"
#include "text_toolkit/txtscr.h"

namespace {

constexpr std::string_view kConfItems =
    "Директория для граф. файлов|Цвета в итоговом BMP-файле|Графический драйвер|"
    "Направление вывoда изображения|Растяжение изображения по вертикали|Обрамление"_866;

// The columns of the driver menu's items as a menu description.
std::string DriverColumns() {
  std::string out;
  for (const DriverRowType& row : kDriverTable) {
    if (!out.empty()) out += "|";
    out += StrInt(row.menu_x);
  }
  return out;
}

// Two choice entries (stored words) as a menu description, as the screen shows them.
std::string Pair(std::string_view a, std::string_view b) {
  return std::string(lang::Shown(a)) + "|" + std::string(lang::Shown(b));
}

// A choice box of the pull-down with its one-row menu at (bx, by), entry
// `first` current. Returns the entry chosen with Enter; after Esc the entry
// that was current at the start, since there is no cancel. The entry comes
// back as the word the settings store, whatever the screen's language.
std::string Choose(MnuType& mnu1, Byte n, Byte Lw, std::string_view caption, std::string_view Sx1,
                   std::string_view items, Byte bx, Byte by, Byte first) {
  MnuType mnu2;
  std::string Sy1 = "0";
  for (char c : Sx1) {
    if (c == '|') Sy1 += "|0";
  }
  SetMenu(mnu2, Sx1, Sy1, items, "", bx, by, first);
  std::string nm;
  SetNm(nm, mnu1, mnu2, caption, n, Lw);
  return lang::Stored(nm);
}

// Runs item mnu1.n of the pull-down and returns the item made current next.
Byte ConfigItem(MnuType& mnu1) {
  Real rl = 0;
  Integer in = 0;
  std::string nm;
  Byte x3 = mnu1.x1[3];
  Byte y3 = mnu1.y1[3];
  switch (mnu1.n) {
    case 1:
      // Esc keeps what was typed too: there is no cancel here.
      LoadNm(cfg.dir, rl, in, mnu1, lang::Tr(" Введите имя директории "_866), 0, 0, 1, 50, 2, kNmText, 0, 0);
      cfg.dir = StUpCase(cfg.dir);
      return 2;
    case 2:
      cfg.BMPcolor =
          StUpCase(Choose(mnu1, 2, 33, lang::Tr(" Установите режим "_866), "1|18",
                          Pair(words::kBmpScreen, words::kBmpBW), ToByte(mnu1.x1[2] + 2), ToByte(mnu1.y1[2] + 2), 2));
      return 3;
    case 3:
      cfg.Drv = StUpCase(Choose(mnu1, 3, 47, lang::Tr(" Установите имя драйвера "_866), DriverColumns(),
                                DriverNames("|"), ToByte(x3 + 2), ToByte(y3 + 2), 4));
      SetnISOmax();
      return 4;
    case 4:
      // The output code compares these exact bytes, so no upper-casing.
      cfg.ScPr = Choose(mnu1, 4, 35, lang::Tr(" Kудa будeт вывoд? "_866), "2|20",
                        Pair(words::kScreenOnly, words::kPrinter), ToByte(x3 + 2), ToByte(y3 + 3), 1);
      return 5;
    case 5:
      // Above 0: a stretch of 0 has no picture to place. The least 6-byte
      // real above 0 is the bound, so a 0 beeps like a value out of range.
      LoadNm(nm, cfg.Scl, in, mnu1, lang::Tr(" Введите коэффициент растяжения по вертикали "_866), kRealMin, 1000, 5,
             50, 20, kNmReal, 5, 2);
      return 6;
    default:
      cfg.Border = Choose(mnu1, 6, 21, lang::Tr(" Рамка рисунка "_866), "2|10", Pair(words::kOn, words::kOff),
                          ToByte(x3 + 2), ToByte(y3 + 5), 1);
      return 6;
  }
}

}  // namespace

Byte Config(AnchorType at) {
  Byte x = at.x;
  Byte y = at.y;
  WndType wnd{x, ToByte(y + 1), ToByte(x + 38), ToByte(y + 8)};
  BufType buf;
  SetTxtColor(11, 4, 1, 14);
  OpenPanel(wnd, buf);
  MnuType mnu1;
  SetMenu(mnu1, "0|0|0|0|0|0", "0|1|2|3|4|5", lang::Tr(kConfItems), "", ToByte(x + 2), ToByte(y + 2), 1);
  while (Menu(mnu1, 0, Hlp00, ts.wnd00) == key::kEnter) {
    mnu1.n = ConfigItem(mnu1);
    SetTxtColor(11, 4, 1, 14);
  }
  SetTxtColor(1, 14, 11, 4);
  ViewWnd(wnd, buf, true);
  return 3;
}

// The text-mode screen: menu bar, work-area frame, splash screen and the
// main-menu loop.
#include "shell/main_menu.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/lang.h"
#include "core/numtext.h"
#include "grid/files.h"
#include "grid/loader.h"
#include "model/grid.h"
#include "model/state.h"
#include "pc/crt.h"
#include "pc/keys.h"
#include "settings/conf.h"
#include "settings/menu_conf.h"
#include "settings/menu_files.h"
#include "settings/menu_style.h"
#include "settings/panel.h"
#include "settings/pct.h"
#include "shell/phase.h"
#include "shell/state.h"
#include "shell/stop.h"
#include "text_toolkit/menu.h"
#include "text_toolkit/strutil.h"
#include "text_toolkit/txtscr.h"

namespace {

// The main menu's item places (columns and rows as description strings).
constexpr std::string_view kMainX = "3|17|31|38|51|62";
// One field per item, in the same order as kMainX and the captions in SetMainMenu; MainItemAnchor
// uses one index for both strings.
constexpr std::string_view kMainY = "1|1|1|1|1|1";

constexpr Byte kSplashWidth = 48;
constexpr lang::Text kTxtL[9] = {
    "               ZERK ВИЗУАЛИЗАТОР                "_866,
    "               ─────────────────                "_866,
    "     Построение изолиний и тоновых рисунков     "_866,
    "      для сеточных функций двух переменных      "_866,
    "             (nXmax*nYmax=16000)                "_866,
    ""_866,
    "           Версия " ZERK_VERSION " для ОС Linux"_866,
    "      Перенос с MS-DOS на C++20, 2026 год"_866,
    ""_866,
};

}  // namespace

void SetMainMenu() {
  SetMenu(sh.mnu00, kMainX, kMainY, lang::Tr("Сохранить-F2|Конфигурация|Файлы|Изображение|Построить|Выход-Esc"_866),
          key::Hot<key::kF2>, 0, 0, 2);
}

// n counts from 1, the fields from 0: item 5 takes "51" and "1". A number outside 1..6 is a range
// failure rather than a read past the fields.
AnchorType MainItemAnchor(Byte n) {
  const std::vector<std::string> xs = DescFields(kMainX), ys = DescFields(kMainY);
  if (n < 1 || static_cast<std::size_t>(n) > xs.size()) throw RunError{kErrRange};
  return AnchorType{ToByte(DescCoord(xs[n - 1], 2)), ToByte(DescCoord(ys[n - 1], 2))};
}

void Splash() {
  SetTxtColor(0, 0, 0, 0);
  // The shadow: the box's rectangle 12,6..66,18 moved two columns right and one row down.
  ClsRect(14, 7, 68, 19);
  SetTxtColor(11, 4, 1, 14);
  WndType box;
  SetWnd(box, 12, 6, 66, 18);
  ClsWnd(box);
  PutRmk(box, 2, "", "", false);
  // Padding to 48 columns gives every row the same width, so the empty lines are painted in the
  // box's colours too.
  for (int k = 0; k < 9; ++k) WriteAt(15, 8 + k, Padded(lang::Tr(kTxtL[k]), kSplashWidth));
  ReadKey();
}

void Start(bool first) {
  // The defaults come first so that ReadConf, further down, has values to fall back on where there
  // is no config.zrk.
  if (first) SetDefaults(GetExeDirName());
  TextMode(3);
  SetTxtColor(1, 14, 11, 4);
  ClsRect(1, 1, 79, 25);
  CursorOnOff(0);

  WndType frame;
  SetWnd(frame, 1, 2, 79, 25);
  PutRmk(frame, 1, lang::Tr(" Загрузить "_866), "", false);

  InversColor();
  ClsRect(1, 1, 79, 1);
  SetMainMenu();
  const MnuType& m = sh.mnu00;
  for (int i = 1; i <= m.nMax; ++i) WriteAt(m.x1[i], m.y1[i], m.txt[i]);

  if (first) Splash();
  SetTxtColor(1, 14, 11, 4);
  // Covers the splash box and its shadow together: columns 12 to 68, rows 6 to 19.
  ClsRect(12, 6, 68, 19);
  if (first) ReadConf();
  settings::Info();
  // The driver check swaps the pair after its box; swap it back.
  if (first && cfg.ConfigExist && ChkBGI(true) != 0) InversColor();
  // Comes after config.zrk and the driver check, so what the task sets replaces what they left;
  // the panels are then drawn from the final settings.
  if (first) ReadStartTask();
  TxtInfo();
  settings::Info();
  InfoGrid();
}

void ReadStartTask() {
  if (sh.task_name.empty()) return;
  // ReadPCT builds the file's path from cfg.dir and cfg.PCTfile, so both must be set before the
  // call.
  cfg.dir = sh.task_dir;
  cfg.PCTfile = sh.task_name;
  ReadPCT(sh.task_dir);
  SetTxtColor(1, 14, 11, 4);
  // Item 5 is "Построить". With an unusable task the current item stays as it was.
  if (cfg.SavePos == YesNo::kYes) sh.mnu00.n = 5;
}

namespace {

// Runs main-menu item k; true when the picture can be built.
bool RunMainItem(Byte k) {
  switch (k) {
    // The handlers of items 1 to 4 return the item to make current next, which is how the menu
    // leads the user on.
    case 1: sh.mnu00.n = SavePCT(ItemAnchor(sh.mnu00, 1), sh.pctOn); break;
    case 2: sh.mnu00.n = Config(ItemAnchor(sh.mnu00, 2)); break;
    case 3: sh.mnu00.n = Files(ItemAnchor(sh.mnu00, 3)); break;
    case 4:
      sh.mnu00.n = Style(ItemAnchor(sh.mnu00, 4), ItemAnchor(sh.mnu00, 5));
      TxtInfo();
      break;
    case 5:
      // Only a successful load returns true and ends the text phase; after a failed one the menu
      // comes back on the same item.
      if (Done(ItemAnchor(sh.mnu00, 5), 11, 4)) return true;
      break;
    // Item 6, "Выход", lands here, whether chosen with Enter or through Esc.
    default: Stop();
  }
  return false;
}

}  // namespace

void MainMenuLoop() {
  WndType help;
  SetWnd(help, 11, 21, 68, 24);
  for (;;) {
    InversColor();
    const char c = Menu(sh.mnu00, 1, Hlp, help);
    // Enter runs the item under the cursor; Esc and F2 override k below without regard to it.
    Byte k = sh.mnu00.n;
    if (c == key::kEsc) {
      k = 6;
    } else if (c == key::kF2) {
      k = 1;
    } else if (c != key::kEnter) {
      InversColor();  // no choice: back to the normal pair, menu again
      continue;
    }
    if (RunMainItem(k)) return;
    TxtInfo();
    settings::Info();
    InfoGrid();
  }
}

// MainMenuLoop returns only after Done has succeeded, so the graphics parameters are computed for
// a loaded task.
void Load(bool first) {
  Start(first);
  MainMenuLoop();
  SetGraphPhaseParams();
}

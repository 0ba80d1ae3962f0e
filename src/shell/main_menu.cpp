// The text-mode screen: menu bar, work-area frame, splash screen, the
// information panel and the help panels of the menu bar and the editors.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "TxtScr/menu.h"
#include "TxtScr/txtscr.h"
#include "model/grid.h"
#include "grid/loader.h"
#include "platform/crt.h"
#include "platform/numtext.h"
#include "settings/conf.h"
#include "model/state.h"
#include "shell/shell.h"
#include "settings/menu_conf.h"
#include "settings/menu_files.h"
#include "settings/menu_style.h"
#include "settings/pct.h"
#include "grid/files.h"

namespace {

void WriteAt(int x, int y, std::string_view s) {
  GotoXY(x, y);
  Write(s);
}

void Clear(Byte x1, Byte y1, Byte x2, Byte y2) {
  WndType w;
  SetWnd(w, x1, y1, x2, y2);
  ClsWnd(w);
}

// Texts of a fixed-width block are shown padded with blanks.
std::string Padded(std::string_view s, std::size_t width) {
  std::string t(s.substr(0, width));
  t.resize(width, ' ');
  return t;
}

// The main menu's item places (columns and rows as description strings).
constexpr std::string_view kMainX = "3|17|31|38|51|62";
constexpr std::string_view kMainY = "1|1|1|1|1|1";

constexpr Byte kHelpWidth = 56;
constexpr std::string_view kTxtH[6][2] = {
    {" Сохранение в PCT-файле основных параметров изображения"_866,
     "  (имена граф. файлов, положение, масштабы, уровни...) "_866},
    {"    Установка имени директории для файлов с данными"_866,
     "     и определение основных параметров изображения "_866},
    {"              Загрузка имен граф. файлов"_866,
     " (файлов с данными о сеточной функции двух переменных) "_866},
    {"     Определение  стиля и параметров изображения "_866,
     "      (сетка, диапазон, количество изолиний...)"_866},
    {"       Построение изображения в соответствии со"_866,
     "    сформированным заданием и обработка изображения"_866},
    {"               Выход из программы ZERK"_866, " "},
};

constexpr Byte kSplashWidth = 48;
constexpr std::string_view kTxtL[9] = {
    "               ZERK ВИЗУАЛИЗАТОР                "_866,
    "               ─────────────────                "_866,
    "     Построение изолиний и тоновых рисунков     "_866,
    "      для сеточных функций двух переменных      "_866,
    "             (nXmax*nYmax=16000)                "_866,
    ""_866,
    "           Версия 2.0 для ОС Linux"_866,
    "      Перенос с MS-DOS на C++20, 2026 год"_866,
    ""_866,
};

// Value column of the information panel.
constexpr int kValueX = 35;
constexpr int kLabelX = 5;

void WriteValue(int y, std::string_view s) {
  TextColor(15);
  WriteAt(kValueX, y, s);
  TextColor(ts.TxtColor);
}

std::string GridSizeText() {
  if (grd.nX == 0) return "?*?";
  return StrInt(grd.nX) + "*" + StrInt(grd.nY);
}

void FillHelp(WndType wnd, std::initializer_list<std::string_view> lines, Byte width) {
  PutRmk(wnd, 2, "", "", false);
  WndType in;
  SetWnd(in, ToByte(wnd.x1 + 1), ToByte(wnd.y1 + 1), ToByte(wnd.x2 - 1), ToByte(wnd.y2 - 1));
  ClsWnd(in);
  int y = in.y1;
  for (std::string_view line : lines) {
    if (y > in.y2) break;
    GotoXY(in.x1, y++);
    Write(Padded(line, std::min<std::size_t>(width, in.x2 - in.x1 + 1u)));
  }
}

}  // namespace

void SetMainMenu() {
  SetMenu(sh.mnu00, kMainX, kMainY,
          "Сохранить-F2|Конфигурация|Файлы|Изображение|Построить|Выход-Esc"_866, "<", 0, 0, 2);
}

AnchorType MainItemAnchor(Byte n) {
  const std::vector<std::string> xs = DescFields(kMainX), ys = DescFields(kMainY);
  if (n < 1 || static_cast<std::size_t>(n) > xs.size()) throw RunError{kErrRange};
  return AnchorType{ToByte(DescCoord(xs[n - 1], 2)), ToByte(DescCoord(ys[n - 1], 2))};
}

void Splash() {
  SetTxtColor(0, 0, 0, 0);
  Clear(14, 7, 68, 19);
  SetTxtColor(11, 4, 1, 14);
  WndType box;
  SetWnd(box, 12, 6, 66, 18);
  ClsWnd(box);
  PutRmk(box, 2, "", "", false);
  for (int k = 0; k < 9; ++k) WriteAt(15, 8 + k, Padded(kTxtL[k], kSplashWidth));
  ReadKey();
}

void Start(bool first) {
  if (first) SetDefaults(GetExeDirName());
  TextMode(3);
  SetTxtColor(1, 14, 11, 4);
  Clear(1, 1, 79, 25);
  CursorOnOff(0);

  WndType frame;
  SetWnd(frame, 1, 2, 79, 25);
  PutRmk(frame, 1, " Загрузить "_866, "", false);

  InversColor();
  Clear(1, 1, 79, 1);
  SetMainMenu();
  const MnuType& m = sh.mnu00;
  for (int i = 1; i <= m.nMax; ++i) WriteAt(m.x1[i], m.y1[i], m.txt[i]);

  if (first) Splash();
  SetTxtColor(1, 14, 11, 4);
  Clear(12, 6, 68, 19);
  if (first) ReadConf();
  Info();
  // The driver check swaps the pair after its box; swap it back.
  if (first && cfg.ConfigExist && ChkBGI(true) != 0) InversColor();
  TxtInfo();
  Info();
  InfoGrid();
}

void TxtInfo() {
  Clear(5, 3, 30, 15);
  WriteAt(kLabelX, 3, "              Директория:"_866);
  WriteAt(kLabelX, 4, "           Граф. драйвер:"_866);
  WriteAt(kLabelX, 5, "        Экранный масштаб:"_866);
  WriteAt(kLabelX, 6, "                 XY-файл:"_866);
  WriteAt(kLabelX, 7, "                F2D-файл:"_866);
  WriteAt(kLabelX, 8, "                   Стиль:"_866);
  if (cfg.Stl == words::kIsolines) {
    WriteAt(kLabelX, 10, "       Изображение сетки:"_866);
    WriteAt(kLabelX, 11, "Кол-во изолиний:"_866);
    WriteAt(kLabelX, 12, "            мин. уровень:"_866);
    WriteAt(kLabelX, 13, "            макс.уровень:"_866);
    WriteAt(kLabelX, 14, "            нуль.уровень:"_866);
  } else {
    WriteAt(kLabelX, 10, "       Диапазон - "_866);
    WriteAt(kLabelX, 11, "            мин. уровень:"_866);
    WriteAt(kLabelX, 12, "            макс.уровень:"_866);
  }
  WriteAt(kLabelX, 16, "Размер сетки:     nX*nY = "_866);
}

void Info() {
  Clear(35, 3, 78, 14);
  if (cfg.dir == ".") cfg.dir = "";
  WriteValue(3, cfg.dir);
  WriteValue(4, cfg.Drv);
  WriteValue(5, StrReal(cfg.Scl, 4, 2));
  WriteValue(6, cfg.XYfile);
  std::string f = cfg.Ffile;
  if (cfg.Ftype > 0) f += std::string(".  Тип "_866) + StrInt(cfg.Ftype);
  WriteValue(7, f);
  WriteValue(8, cfg.Stl);
  if (cfg.Stl == words::kIsolines) {
    WriteValue(10, cfg.Grd);
    WriteValue(11, StrInt(lev.nISO));
    WriteValue(12, lev.mnLv);
    WriteValue(13, lev.mxLv);
    WriteValue(14, lev.zrLv);
  } else {
    WriteValue(11, lev.mnLv);
    WriteValue(12, lev.mxLv);
  }
  WriteValue(16, GridSizeText());
  // The description rows are cleared in the value colour too.
  TextColor(15);
  Clear(17, 18, 78, 19);
  WriteAt(17, 18, grd.InfoStr);
  WriteAt(17, 19, grd.InfoStrF);
  TextColor(ts.TxtColor);
}

void InfoGrid() {
  Clear(35, 16, 78, 16);
  WriteValue(16, GridSizeText());
}

void Hlp(Byte n, WndType wnd) {
  if (n < 1 || n > 6) throw RunError{kErrRange};
  InversColor();
  FillHelp(wnd, {kTxtH[n - 1][0], kTxtH[n - 1][1]}, kHelpWidth);
  InversColor();
}

void HlpEdit(WndType wnd) {
  FillHelp(wnd,
           {"  [Стрелки]       - движение курсора       "_866,
            "  [Home,End]      - к началу/концу строки  "_866,
            "  [Del,Backspace] - удалить символ         "_866,
            "  [Ctrl+Y]        - удалить строку         "_866,
            "  [Ins]           - вставка/замена         "_866},
           43);
}

void HlpArrEdit(WndType wnd) {
  FillHelp(wnd,
           {" [Стрелки]        - движение курсора      "_866,
            " [Home,End]       - к началу/концу строки "_866,
            " [Del,Backspace]  - удалить символ        "_866,
            " [Ctrl+Y]         - удалить строку        "_866,
            " [Ins]            - вставка/замена        "_866,
            " ──────────────────────────────────────── "_866,
            " [Enter]          - вставить строку после "_866,
            " [Ctrl+Enter]     - вставить строку перед "_866,
            " [Esc]            - конец редактирования  "_866},
           42);
}

namespace {

// Runs main-menu item k; true when the picture can be built.
bool RunMainItem(Byte k) {
  switch (k) {
    case 1:
      sh.mnu00.n = SavePCT(ItemAnchor(sh.mnu00, 1));
      break;
    case 2:
      sh.mnu00.n = Config(ItemAnchor(sh.mnu00, 2));
      break;
    case 3:
      sh.mnu00.n = Files(ItemAnchor(sh.mnu00, 3));
      break;
    case 4:
      sh.mnu00.n = Style(ItemAnchor(sh.mnu00, 4), ItemAnchor(sh.mnu00, 5));
      TxtInfo();
      break;
    case 5:
      if (Done(ItemAnchor(sh.mnu00, 5), 11, 4)) return true;
      break;
    default:
      Stop();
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
    Byte k = sh.mnu00.n;
    if (c == 27) {
      k = 6;
    } else if (c == '<') {
      k = 1;
    } else if (c != 13) {
      InversColor();  // no choice: back to the normal pair, menu again
      continue;
    }
    if (RunMainItem(k)) return;
    TxtInfo();
    Info();
    InfoGrid();
  }
}

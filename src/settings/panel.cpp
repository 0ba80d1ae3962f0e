/*
 * Draws the information panel and the framed help boxes in text mode. The panel comes in two
 * halves that share a fixed row layout: TxtInfo writes the labels and settings::Info the values
 * beside them, from cfg, lev and grd, while InfoGrid renews the grid size alone. Both halves
 * choose their rows from 10 to 14 by cfg.Stl, so labels and values match only if both run after a
 * change of style. The help functions pass their lines to FillHelp, which draws in the colours
 * current at the call.
 */
#include "settings/panel.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/lang.h"
#include "core/numtext.h"
#include "model/grid.h"
#include "model/state.h"
#include "pc/crt.h"
#include "text_toolkit/strutil.h"

namespace {

constexpr Byte kHelpWidth = 56;
// Row n - 1 holds the two help lines of main-menu item n, so a change in the menu's order has to
// be made here too.
constexpr lang::Text kTxtH[6][2] = {
    {" Сохранение в PCT-файле основных параметров изображения"_866,
     "  (имена граф. файлов, положение, масштабы, уровни...) "_866},
    {"    Установка имени директории для файлов с данными"_866,
     "     и определение основных параметров изображения "_866},
    {"              Загрузка имен граф. файлов"_866, " (файлов с данными о сеточной функции двух переменных) "_866},
    {"     Определение  стиля и параметров изображения "_866, "      (сетка, диапазон, количество изолиний...)"_866},
    {"       Построение изображения в соответствии со"_866, "    сформированным заданием и обработка изображения"_866},
    {"               Выход из программы ZERK"_866, std::string_view(" ")},
};

// Value column of the information panel.
constexpr int kValueX = 35;
constexpr int kLabelX = 5;

// Ends with ts.TxtColor as the text colour, whatever was set before the call.
void WriteValue(int y, std::string_view s) {
  TextColor(15);
  WriteAt(kValueX, y, s);
  TextColor(ts.TxtColor);
}

// An nX of 0 stands for no grid and gives "?*?"; nX 20 with nY 30 gives "20*30".
std::string GridSizeText() {
  if (grd.nX == 0) return "?*?";
  return StrInt(grd.nX) + "*" + StrInt(grd.nY);
}

// The interior starts one cell inside the frame. Lines below its last row are dropped and the
// padding width is held to its columns, so that the padding stays off the frame. LoadNm's help
// window, 34,18 to 78,24, leaves 43 columns and 5 rows, just what HlpEdit fills.
void FillHelp(WndType wnd, std::initializer_list<lang::Text> lines, Byte width) {
  PutRmk(wnd, 2, "", "", false);
  WndType in;
  SetWnd(in, ToByte(wnd.x1 + 1), ToByte(wnd.y1 + 1), ToByte(wnd.x2 - 1), ToByte(wnd.y2 - 1));
  ClsWnd(in);
  int y = in.y1;
  for (lang::Text line : lines) {
    if (y > in.y2) break;
    GotoXY(in.x1, y++);
    Write(Padded(lang::Tr(line), std::min<std::size_t>(width, in.x2 - in.x1 + 1u)));
  }
}

}  // namespace

void TxtInfo() {
  // The isoline labels reach row 14 and those of the other styles row 12, so without this clearing
  // old labels would stay after a change of style.
  ClsRect(5, 3, 30, 15);
  WriteAt(kLabelX, 3, lang::Tr("              Директория:"_866));
  WriteAt(kLabelX, 4, lang::Tr("           Граф. драйвер:"_866));
  WriteAt(kLabelX, 5, lang::Tr("        Экранный масштаб:"_866));
  WriteAt(kLabelX, 6, lang::Tr("                 XY-файл:"_866));
  WriteAt(kLabelX, 7, lang::Tr("                F2D-файл:"_866));
  WriteAt(kLabelX, 8, lang::Tr("                   Стиль:"_866));
  if (cfg.Stl == PictureStyle::kIsolines) {
    WriteAt(kLabelX, 10, lang::Tr("       Изображение сетки:"_866));
    WriteAt(kLabelX, 11, lang::Tr("Кол-во изолиний:"_866));
    WriteAt(kLabelX, 12, lang::Tr("            мин. уровень:"_866));
    WriteAt(kLabelX, 13, lang::Tr("            макс.уровень:"_866));
    WriteAt(kLabelX, 14, lang::Tr("            нуль.уровень:"_866));
  } else {
    WriteAt(kLabelX, 10, lang::Tr("       Диапазон - "_866));
    WriteAt(kLabelX, 11, lang::Tr("            мин. уровень:"_866));
    WriteAt(kLabelX, 12, lang::Tr("            макс.уровень:"_866));
  }
  WriteAt(kLabelX, 16, lang::Tr("Размер сетки:     nX*nY = "_866));
}

void settings::Info() {
  ClsRect(35, 3, 78, 14);
  // This changes the setting itself, not just its display: the current folder lives on as an empty
  // string, which Files turns back into ".".
  if (cfg.dir == ".") cfg.dir = "";
  WriteValue(3, cfg.dir);
  WriteValue(4, cfg.Drv);
  WriteValue(5, StrReal(cfg.Scl, 4, 2));
  WriteValue(6, cfg.XYfile);
  std::string f = cfg.Ffile;
  if (cfg.Ftype > 0) f += std::string(lang::Tr(".  Тип "_866)) + StrInt(cfg.Ftype);
  WriteValue(7, f);
  WriteValue(8, lang::Shown(cfg.Stl.Word()));
  if (cfg.Stl == PictureStyle::kIsolines) {
    WriteValue(10, lang::Shown(cfg.Grd.Word()));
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
  ClsRect(17, 18, 78, 19);
  WriteAt(17, 18, grd.InfoStr);
  WriteAt(17, 19, grd.InfoStrF);
  TextColor(ts.TxtColor);
}

void InfoGrid() {
  ClsRect(35, 16, 78, 16);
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
           {"  [Стрелки]       - движение курсора       "_866, "  [Home,End]      - к началу/концу строки  "_866,
            "  [Del,Backspace] - удалить символ         "_866, "  [Ctrl+Y]        - удалить строку         "_866,
            "  [Ins]           - вставка/замена         "_866},
           43);
}

// Nine lines of 42 columns fill the interior of the window 2,14 to 45,24 that EditLevels opens; a
// tenth would be dropped.
void HlpArrEdit(WndType wnd) {
  FillHelp(wnd,
           {" [Стрелки]        - движение курсора      "_866, " [Home,End]       - к началу/концу строки "_866,
            " [Del,Backspace]  - удалить символ        "_866, " [Ctrl+Y]         - удалить строку        "_866,
            " [Ins]            - вставка/замена        "_866, " ──────────────────────────────────────── "_866,
            " [Enter]          - вставить строку после "_866, " [Ctrl+Enter]     - вставить строку перед "_866,
            " [Esc]            - конец редактирования  "_866},
           42);
}

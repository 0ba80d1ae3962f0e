// The graphics phase: opening it, and the work menu under the picture.
#include "shell/work_menu.h"

#include <string>

#include "contour/contour.h"
#include "contour/legend.h"
#include "core/lang.h"
#include "graphics_toolkit/block.h"
#include "graphics_toolkit/bmp.h"
#include "graphics_toolkit/cursor.h"
#include "graphics_toolkit/gmenu.h"
#include "graphics_toolkit/gscr.h"
#include "graphics_toolkit/numtext_short.h"
#include "graphics_toolkit/print.h"
#include "model/state.h"
#include "pc/crt.h"
#include "pc/graph.h"
#include "pc/keys.h"
#include "shell/main_menu.h"
#include "shell/phase.h"
#include "shell/state.h"
#include "shell/stop.h"

namespace {

// The picture window before its frame is drawn.
void ResetPictureWindow() { SetGWnd(sh.gwnd00, 0, 0, ToInt(GetMaxX() - 120), ToInt(GetMaxY() - 30), true); }

void Frame(std::string_view caption) { Pg(sh.gwnd00, caption, sh.TicsX, sh.TicsY); }

Integer PromptY() { return ToInt(GetMaxY() - 20); }

void DrawCommand() {
  Frame(lang::Tr(" Рисовать "_866));
  SetGColor(0, 7, 11);
  Draw(sh.gwnd00, 0, PromptY(), true, ToInt(sh.gwnd00.x2 + 10), ToInt(sh.gwnd00.y1 + 30), !GridOnlyDrawn());
}

// k is the item's place in the list SetWorkMenu builds, so the two must change together. Item 10,
// the exit, falls to default, where Stop throws and does not return.
void RunWorkItem(Byte k) {
  switch (k) {
    case 1: WorkLoad(); break;
    case 2:
      Frame(lang::Tr(" Построить "_866));
      Image(sh.gwnd00);
      break;
    case 3: ClsGWnd(sh.gwnd00); break;
    case 4:
      Frame(lang::Tr(" Маркировать "_866));
      Levels(sh.gwnd00);
      break;
    case 5: DrawCommand(); break;
    case 6:
      Frame(lang::Tr(" Надписывать "_866));
      Script(sh.gwnd00, 0, PromptY());
      break;
    case 7:
      Frame(lang::Tr(" Печать "_866));
      Print(cfg.Stl.Value(), cfg.Fname, sh.gwnd00, 0, PromptY(), cfg.dir, cfg.XYfile);
      break;
    case 8: RemoveAttributes(); break;
    case 9:
      Frame(lang::Tr(" Сохранить как BMP "_866));
      SaveAsBMP(sh.gwnd00, 0, PromptY(), cfg.dir, cfg.Ffile);
      break;
    default: Stop();
  }
}

}  // namespace

void OpenGraphPhase(bool first) {
  OpenGraph(sh.title);
  if (first) SetCprc();
  PlacePicture();
  Image(sh.gwnd00);
  // Set only once Image has returned: if the first picture fails, the shut-down still hands
  // SavePCT a zero pctOn.
  if (first) sh.pctOn = 1;
}

void SetWorkMenu() {
  // Six items share the first row and four the row 12 pixels below. With GetMaxY() at 479 the rows
  // start at 459 and 471, inside the strip from 456 down that WorkMenuLoop clears.
  SetGMenu(sh.gmnu00, "0|84|168|244|348|428|0|84|244|428", "0|0|0|0|0|0|12|12|12|12",
           lang::Tr("Загрузить|Построить|Очистить|Маркировать|Рисовать|Надписывать|Печать|"
                    "УбратьАтрибуты|СохранитьКакBMP|Выход-Esc"_866),
           "", 1, PromptY(), 2);
}

// Each pass draws frame and menu afresh, because the last command may have changed the caption,
// used the menu strip for its prompts or opened a new graphics phase. Only an exception, such as
// the one Stop throws, ends the loop.
void WorkMenuLoop() {
  for (;;) {
    ResetPictureWindow();
    Frame(lang::Tr(" Главное меню "_866));
    SetWorkMenu();
    const char c = GMenu(sh.gmnu00);
    if (c == key::kEsc) Stop();
    ClearRect(0, ToInt(GetMaxY() - 23), GetMaxX(), GetMaxY());
    ResetPictureWindow();
    if (c == key::kEnter) RunWorkItem(sh.gmnu00.n);
  }
}

void WorkLoad() {
  const Byte answer = SetAlter(1, ToInt(GetMaxY() - 15), lang::Tr("СОХРАНИТЬ ПОЛОЖЕНИЕ И МАСШТАБ ИЗОБРАЖЕНИЯ ?"_866),
                               "24|64", "0|0", lang::Tr("НЕТ|ДА"_866));
  // Answer 2 is the second text, "ДА"; any other result counts as no.
  cfg.SavePos = answer == 2 ? YesNo::kYes : YesNo::kNo;
  // Graphics must be closed before Load goes back to the text menus; OpenGraphPhase(false) then
  // opens it again without repeating SetCprc.
  CloseGraph();
  RestoreGridStyle();
  Load(false);
  OpenGraphPhase(false);
}

void RemoveAttributes() {
  const Integer mx = GetMaxX(), my = GetMaxY();
  ClearRect(0, 0, mx, 4);
  ClearRect(0, 0, 3, my);
  ClearRect(0, ToInt(my - 34), mx, my);
  ClearRect(ToInt(mx - 120), 0, mx, my);
  // Keys other than Esc are swallowed; after Esc, WorkMenuLoop draws the frame and the menu again.
  while (ReadKey() != key::kEsc) {
  }
}

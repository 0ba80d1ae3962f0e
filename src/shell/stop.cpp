#include "shell/stop.h"

#include <new>
#include <string>

#include "core/lang.h"
#include "front/front.h"
#include "model/grid.h"
#include "model/state.h"
#include "pc/crt.h"
#include "pc/keys.h"
#include "pc/machine.h"
#include "settings/conf.h"
#include "settings/pct.h"
#include "shell/state.h"
#include "text_toolkit/menu.h"
#include "text_toolkit/msgbox.h"
#include "text_toolkit/txtscr.h"

namespace {

bool QuitAsked() { return front::QuitWasRequested(); }

// The text screen must be displayed before anything is shown on it.
void ShowTextScreen() {
  if (pc::M().mode != pc::DisplayMode::kText) TextMode(3);
}

// The end after a failure inside the shut-down that followed a failure:
// no second box, no second shut-down; the code tells the caller.
[[noreturn]] void EndAfterFailure(int code) {
  FreeGrid();
  ShowTextScreen();
  CursorOnOff(1);
  throw ProgramExit{code};
}

}  // namespace

void Stop() {
  SaveConf();
  FreeGrid();
  TextMode(3);
  SetTxtColor(0, 7, 7, 0);
  WriteAt(1, 1, sh.title);
  if (!QuitAsked()) {
    WriteAt(1, 3, lang::Tr("    Сохранить параметры изображения в PCT-файле?"_866));
    CursorOnOff(0);
    MnuType yn;
    SetMenu(yn, "0|6", "0|0", lang::Tr("НЕТ|ДА"_866), "", 54, 3, 1);
    while (Menu(yn, 0, Hlp00, WndType{}) != key::kEnter) {
    }
    // The name prompt opens below the question.
    if (lang::Stored(yn.nm) == words::kYes) sh.mnu00.n = SavePCT(AnchorType{5, 4}, sh.pctOn);
  }
  TextBackground(0);
  TextColor(7);
  WriteAt(1, 5, lang::Tr("    Конец работы."_866));
  CursorOnOff(1);
  throw ProgramExit{0};
}

void GeneralFailure(int code) {
  if (sh.failed) EndAfterFailure(code);
  sh.failed = true;
  try {
    ShowTextScreen();
    Error(20, kBoxError, code);
    Stop();
  } catch (const RunError& e) {
    EndAfterFailure(e.code);
  } catch (const std::bad_alloc&) {
    EndAfterFailure(kErrHeap);
  }
}

void EndOnQuit() {
  try {
    Stop();
  } catch (const RunError& e) {
    EndAfterFailure(e.code);
  } catch (const front::QuitRequested&) {
    EndAfterFailure(0);
  }
}

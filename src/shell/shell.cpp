// The program's life cycle: start-up, the text-mode phase, the one way out
// (Stop) and the one handler of fatal failures (GeneralFailure).
#include "shell/shell.h"

#include <new>
#include <string>

#include "GrphScr/gscr.h"
#include "TxtScr/menu.h"
#include "TxtScr/msgbox.h"
#include "TxtScr/txtscr.h"
#include "contour/contour.h"
#include "model/grid.h"
#include "model/state.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/front/front.h"
#include "platform/keys.h"
#include "platform/lang.h"
#include "platform/machine.h"
#include "settings/conf.h"
#include "settings/menu_style.h"
#include "settings/pct.h"
#include "shell/phase.h"

ShellState sh;

namespace {

constexpr std::string_view kTitle = "Построитель изолиний сеточных функций ZERK   версия 2.0 для ОС Linux"_866;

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

void Run() {
  InitTxtScr();
  ts.VidMem = 0xB800;
  AllocGrid();
  Load(true);
  OpenGraphPhase(true);
  WorkMenuLoop();
}

void RunGuarded() {
  try {
    Run();
  } catch (const RunError& e) {
    GeneralFailure(e.code);
  } catch (const std::bad_alloc&) {
    GeneralFailure(kErrHeap);
  }
}

// The window was closed or a signal came: save and end without questions.
[[noreturn]] void EndOnQuit() {
  try {
    Stop();
  } catch (const RunError& e) {
    EndAfterFailure(e.code);
  } catch (const front::QuitRequested&) {
    EndAfterFailure(0);
  }
}

}  // namespace

void ResetShell() { sh = ShellState{}; }

int ZerkMain() {
  sh.title = std::string(lang::Tr(kTitle));
  try {
    try {
      RunGuarded();
    } catch (const front::QuitRequested&) {
      EndOnQuit();
    }
  } catch (const ProgramExit& e) {
    return e.code;
  }
  return 0;
}

std::string GetExeDirName() {
  std::string dir, name, ext;
  dos::FSplit(dos::FExpand(dos::ExeDir() + "ZERK.EXE"), dir, name, ext);
  return dir;
}

void Load(bool first) {
  Start(first);
  MainMenuLoop();
  SetGraphPhaseParams();
}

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

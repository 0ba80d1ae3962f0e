// The program shell: start-up, the text-mode phase with the main menu and
// its information panel, the graphics phase with the work menu, and the
// one way out (Stop) with the one fatal-failure handler (GeneralFailure).
//
// The graphics parameters handed to OpenGraph (grDriver, grMode, bgiPath)
// live in gs (GrphScr/gscr.h); the base vertical factor sf0 in ctr
// (contour/contour.h); SavePos in cfg (model/state.h).
#pragma once

#include <string>
#include <string_view>

#include "core/rt.h"
#include "graphics_toolkit/gmenu.h"
#include "text_toolkit/menu.h"
#include "text_toolkit/txtscr.h"

// The shell's own process-wide state.
struct ShellState {
  Integer TicsX = 0;      // tick spacing of the frame's top edge, 0: none
  Integer TicsY = 0;      // of its left edge
  std::string title;      // title line (CP866): shown by OpenGraph and at the end
  bool failed = false;    // GeneralFailure ran: a further failure ends at once
  MnuType mnu00;          // the text-mode main menu
  ViewPortType gwnd00{};  // the picture's work window
  GMnuType gmnu00{};      // the graphics work menu
  Byte pctOn = 0;         // a picture was built: the PCT file can be saved
  // A picture task named on the command line (host bytes), read at start-up.
  std::string task_dir, task_name;
};

extern ShellState sh;

// Back to the values at program start (tests use this).
void ResetShell();

// Runs the program from start-up to the end and returns the exit code.
int ZerkMain();

// One text-mode phase; returns after a successful "Построить" with the
// graphics parameters set. first: the phase at start-up.
void Load(bool first);
// The shut-down: config.zrk, arrays, text mode, the PCT question; ends the
// program with exit code 0 (throws ProgramExit{0}).
[[noreturn]] void Stop();
// The fatal-failure handler: message 20 with the code, then Stop. A failure
// while it runs ends the program at once: no second box, the text screen
// shown, exit code = that failure's code.
[[noreturn]] void GeneralFailure(int code);
// The directory of the program (drive and directories with the trailing
// backslash).
std::string GetExeDirName();

// --- graphics parameters (pure, used by Load) -------------------------------

struct GraphParamsType {
  Integer grDriver = 0;
  Integer grMode = 0;
  Real sf0 = 1.0;
  Integer TicsX = 0;
  Integer TicsY = 0;
};

// sf0 for the output medium ScPr and the mode grMode.
Real BaseFactor(std::string_view ScPr, Integer grMode);
// The parameters for the settings Drv and ScPr. A Drv outside the table
// leaves grDriver, grMode and (for printer output) the ticks as in p.
void SetGraphParams(std::string_view Drv, std::string_view ScPr, GraphParamsType& p);

// --- text-mode screen ---------------------------------------------------------

// Draws the main screen; first: defaults, splash screen, config.zrk, driver
// check and the task of the command line.
void Start(bool first);
// Reads the task named on the command line as "Файлы" -> "PCT-файл" reads a
// PCT file; when it is usable "Построить" is the current item.
void ReadStartTask();
// Runs the main menu until "Построить" loads (returns) or the program ends.
void MainMenuLoop();
// The splash screen, waiting for one key.
void Splash();
// Fills sh.mnu00 with the main menu (item 2 current).
void SetMainMenu();
// The place of main-menu item n as the main screen lays it out, whether or
// not the menu was built (the batch render's loader window hangs below
// "Построить", item 5).
AnchorType MainItemAnchor(Byte n);

// --- graphics phase ---------------------------------------------------------

// Opens a graphics phase (first: also SetCprc and pctOn := 1 afterwards).
void OpenGraphPhase(bool first);
// The work menu, for ever.
[[noreturn]] void WorkMenuLoop();
// Fills sh.gmnu00 with the work menu (item 2 current).
void SetWorkMenu();
// "Загрузить": keep-position question, back to the text menus, new phase.
void WorkLoad();
// "УбратьАтрибуты": the bare picture until Esc.
void RemoveAttributes();

// The shell's own process-wide state, and the program's folder.
//
// The graphics parameters handed to OpenGraph (grDriver, grMode, bgiPath)
// live in gs (graphics_toolkit/gscr.h); the base vertical factor sf0 in ctr
// (contour/contour.h); SavePos in cfg (model/state.h).
#pragma once

#include <string>

#include "core/rt.h"
#include "graphics_toolkit/gmenu.h"
#include "pc/graph.h"
#include "text_toolkit/menu.h"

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

// The directory of the program (drive and directories with the trailing
// backslash).
std::string GetExeDirName();

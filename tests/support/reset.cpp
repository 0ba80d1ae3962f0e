/*
 * Runs the modules' own resets in one fixed sequence, machine and graphics first, so that a test
 * starts without the previous one's state, the language setting included.
 */
#include "reset.h"

#include "GrphScr/gscr.h"
#include "GrphScr/print.h"
#include "TxtScr/txtscr.h"
#include "contour/contour.h"
#include "model/grid.h"
#include "model/state.h"
#include "platform/front/front.h"
#include "platform/graph.h"
#include "platform/lang.h"
#include "platform/machine.h"
#include "shell/shell.h"

void ResetAllState() {
  pc::ResetMachine();
  pc::ResetGraphics();
  ResetTxtScr();
  ResetGrphScr();
  ResetPrint();
  ResetProgramState();
  ResetGrid();
  ResetContour();
  ResetShell();
  front::ResetQuit();
  lang::ResetLang();
}

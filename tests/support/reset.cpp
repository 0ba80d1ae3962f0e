#include "reset.h"

#include "graphics_toolkit/gscr.h"
#include "graphics_toolkit/print.h"
#include "text_toolkit/txtscr.h"
#include "contour/contour.h"
#include "model/grid.h"
#include "model/state.h"
#include "front/front.h"
#include "pc/graph.h"
#include "pc/machine.h"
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
}

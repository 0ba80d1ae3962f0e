// One reset of all the program's state, for the set-up of every unit test:
// the machine (screen, keyboard, palette), the graphics mode, the toolkits'
// records, the settings and the grid's sizes, the picture's and the shell's
// records and a pending quit. The grid arrays are left as they are.
#pragma once

void ResetAllState();

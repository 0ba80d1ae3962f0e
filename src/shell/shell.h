// The program's life cycle: start-up, the text-mode phase with the main
// menu, the graphics phase with the work menu, and the way out (stop.h).
#pragma once

// Runs the program from start-up to the end and returns the exit code.
int ZerkMain();

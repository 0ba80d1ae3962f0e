// The grid loader: reads the XY and F2D files into X, Y, F, shifts the grid
// to its first node, converts the data for the style and sets the levels.
#pragma once

#include "model/grid.h"
#include "model/state.h"
#include "text_toolkit/menu.h"

// Loads with a progress window below the menu item at `at` in the colours
// BkClr/TxtClr. True on success; on failure the message was shown, the
// screen restored and the colour pair swapped (InversColor).
bool Done(AnchorType at, Byte BkClr, Byte TxtClr);

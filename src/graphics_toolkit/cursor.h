// The keyboard-steered graphics cursor, its readout and free drawing.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/rt.h"
#include "graphics_toolkit/gscr.h"
#include "pc/graph.h"

// Half sizes of the square cursor for size numbers 1..9 (index 0 unused).
inline constexpr std::array<Integer, 10> CrsTp = {0, 0, 1, 2, 4, 6, 9, 12, 15, 19};
// Pixel step of the digit keys "1".."9" (index 0 unused).
Integer StepOf(int digit);

// Nearest node to (x, y) relative to node (1,1): scans i outer, j inner;
// the first of equal nodes wins. Returns the 1-based node index, 0 if none.
int NearestNode(const Single* X, const Single* Y, Integer nX, Integer nY, double x, double y);
// The same for the readout (Xcr, Ycr) of a grid loaded with the offsets
// DDXX, DDYY: node k is X[k] - Xcr + DDXX away, evaluated in that order.
int NearestNode(const Single* X, const Single* Y, Integer nX, Integer nY, double Xcr, double Ycr, double DDXX,
                double DDYY);

// Moves c by dl pixels for an arrow key, or diagonally for Home, PgUp, End
// and PgDn; false for any other key code.
bool MoveKey(unsigned char code, PointType& c, Integer dl);

// Runs the cursor; returns the key that ended it.
char GCursor(PointType& CrsO, Word& Put, Byte CrsSz, Integer& dl, const ViewPortType& w, std::string_view SHot,
             std::string_view St, Integer xi, Integer yi, bool Info, Integer xc, Integer yc, bool GetFnc);
// Free drawing over w: pointing, painting (F4) and erasing (F5).
void Draw(const ViewPortType& w, Integer xi, Integer yi, bool Info, Integer xc, Integer yc, bool GetFnc);

// Printing the picture on a 9-pin dot-matrix printer (Epson ESC/P), or into
// a file holding the same byte stream.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/rt.h"
#include "model/values.h"
#include "pc/graph.h"

// Left margin in 120-dpi columns for centimetres cm.
Integer LeftMarginCols(Real cm);
// Top margin in 216-inch units for centimetres cm.
Integer TopMarginUnits(Real cm);

// Pin byte of screen column x for the band whose top row is y.
Byte cbyte(Integer x, Integer y, Byte mult = 1);

// The ESC/P stream of the rectangle w: reset, top margin, bands, reset.
// Bands are appended to out; the prompt line is not touched. band_done, when
// given, hears the top row of each band once it is in out.
void PrintStream(const ViewPortType& w, Byte mult, Integer lm, Integer tm, std::vector<Byte>& out,
                 const std::function<void(int y)>& band_done = nullptr);
// The legend stream of a tone picture (after the font choice).
void LegendStream(Byte prnt, Real top, Real left, std::string_view Fname, const std::array<Single, 9>& Bnd,
                  std::vector<Byte>& out);

// The dialogue of the work-menu command.
void Print(PictureStyle Stl, std::string_view Fname, ViewPortType& w, Integer xi, Integer yi, std::string_view dir,
           std::string_view name);
// Shrinks w to its drawn part (the frame lines are skipped).
void GetPctPos(ViewPortType& w, Integer xi, Integer yi);
// Prints the rectangle w to device ("prn" is the printer).
void PrintScreen(const ViewPortType& w, Byte mult, Integer lm, Integer tm, bool Info, Integer xi, Integer yi,
                 std::string_view device);

// Where the printer stream goes: the spooler ("lp -o raw") when one is
// installed and takes it, else the file "prn" in the current directory.
enum class PrinterResult { Spooled, InFile, Lost };
// Starts a new printing dialogue: the file "prn" is written afresh.
void ResetPrint();
PrinterResult SendToPrinter(const std::vector<Byte>& bytes);

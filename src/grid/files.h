// The files a picture needs: the graphics driver files, and the grid (XY)
// and function (F2D) files with their header checks.
#pragma once

#include <string>
#include <string_view>

#include "dos/dos.h"
#include "model/grid.h"
#include "model/state.h"

// Char 0 when egavga.bgi, vesa16.bgi and svga256.bgi can all be opened in
// BGIdir; otherwise BGIdir := "?" and the key that closed error box 2 (13
// for an extended key, or without the box).
char ChkBGI(bool PutErrInfo);

// dir + "\" + name, or the name alone when dir is "".
std::string DataPath(std::string_view name);

// Opens the grid or function file name of dir for reading; a file larger
// than a file of grd.MaxNodes records can be is refused unread
// (kErrTooLarge). The open's code.
int OpenGridFile(dos::TextFile& f, std::string_view name);

// Checks the XY file of dir and XYfile: it opens, lines 1 and 2 read, both
// sizes are at least 2 (message 4 otherwise) and nX*nY <= 16000 (message 12 also for a file
// larger than such a grid's file can be). Reads InfoStr, nX, nY. Char 0 when acceptable;
// otherwise the key that closed the message box (kind pr; message 12 always kind 2; 13 for an extended key), or 13
// without a box, and XYfile, Ffile := "?".
char ChkXY(bool PutErrInfo, Byte pr);

// The answer to an XY file that cannot be opened: message 3 (kind pr) when
// PutErrInfo, XYfile and Ffile := "?", the check's colours; the key or 13.
char XYOpenFailed(bool PutErrInfo, Byte pr);

// Checks the F2D file of dir and Ffile: it opens, lines 1 to 3 read, and
// line 3 names XYfile (message 11 for a file larger than a function file
// can be). Reads InfoStrF, Ftype. Results as ChkXY; a failure sets
// Ffile := "?".
char ChkF(bool PutErrInfo, Byte pr);

// The readers of the grid (XY) and function (F2D) files on an open text
// file, a file on disk or bytes in memory: no screen and no keyboard. Each
// returns 0 or the number of the message that refuses the file; a malformed
// number where the loader needs one, or a value out of its type's range, is
// a run-time failure (RunError). The checks and the loader put the message
// boxes and the progress window around them.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "core/rt.h"
#include "dos/dos.h"
#include "model/grid.h"

// Items done out of all, told after every item read.
using ProgressFn = std::function<void(long done, long total)>;

// The largest byte size of a grid or function file of `nodes` records,
// generously: its three header lines and every record a line of up to
// kGridLineBytes (a record's numbers take a few dozen).
inline constexpr std::size_t kGridLineBytes = 1024;
constexpr std::size_t GridFileBytesMax(long long nodes) {
  return (static_cast<std::size_t>(nodes > 0 ? nodes : 0) + 3) * kGridLineBytes;
}

// True for sizes that make at least one cell: two nodes or more each way.
inline bool GridSizeUsable(long nX, long nY) { return nX >= 2 && nY >= 2; }

// The header of an XY file: the description (at most 60 characters) into
// g.InfoStr, then g.nX and g.nY as far as they read. 4: a size missing or
// malformed, or fewer than two nodes either way; 12: more than 16000 nodes.
Integer ReadXYHeader(dos::TextFile& f, GridState& g);

// The header of an F2D file: the description into g.InfoStrF and the type
// into Ftype (above 255: range failure). 6 when the type is malformed or
// line 3, upper-cased, is not XYfile.
Integer ReadF2DHeader(dos::TextFile& f, std::string_view XYfile, GridState& g, Byte& Ftype);

// The whole XY file into g: header, then the node records (first index
// slowest in the file), shifted to node (1,1) whose coordinates go to DDXX,
// DDYY. 18 when there are fewer or more records than nX*nY.
Integer ReadXYNodes(dos::TextFile& f, GridState& g, const ProgressFn& progress);

// The whole F2D file into g.F, its type into Ftype and the least and
// greatest value into minFF, maxFF. 10 for a type other than 1 and 2; 19
// for a record count other than the grid's. While a type-2 file (a value per
// cell) is read, g.nX and g.nY count cells; a failure gives the node counts
// back.
Integer ReadFValues(dos::TextFile& f, GridState& g, Byte& Ftype, Single& minFF, Single& maxFF,
                    const ProgressFn& progress);

// Isolines joined across the cells into polylines, made of exactly the
// crossing points that the cell contouring of the screen computes (the same
// fractions, the same pairing in saddle cells), so that the lines drawn from
// them give the screen's pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "contour/contour.h"
#include "core/rt.h"

// A crossing on the grid edge from node element p to node element q
// (p < q: the edge runs along i or along j), at the fraction a from p as
// the cell that has this edge as its edge 1 or 2 computes it.
struct IsoPointType {
  std::int32_t p = 0, q = 0;
  Single a = 0;
};

// One joined line: points[first .. first+count-1]. A closed line does not
// repeat its first point; its last segment runs from the last point back to
// the first. An open line ends where it meets the boundary of the grid (or,
// rarely, a point where more than two segments meet).
struct IsoLineType {
  Integer level = 0;  // number in the level table, 1..nISO
  Single ff = 0;      // the level as the picture compares it
  bool closed = false;
  std::size_t first = 0;  // the points of all lines can outnumber 32 bits
  std::uint32_t count = 0;
};

struct IsoLinesType {
  std::vector<IsoLineType> lines;
  std::vector<IsoPointType> points;
};

// The joined isolines of levels 1..nISO of the level table over the loaded
// grid (node values in F), level by level, replacing what out held.
void JoinIsolines(IsoLinesType& out);
// The same over cells already found for these levels and this grid (the
// isoline picture's, PictureLevelCells), not found again.
struct LevelCellsType;
void JoinIsolines(IsoLinesType& out, const LevelCellsType& cells);

// The point in world coordinates relative to node (1, 1), from X and Y.
void IsoWorld(const IsoPointType& pt, double& x, double& y);
// The point in window pixels before rounding, from Xp and Yp.
void IsoWindow(const IsoPointType& pt, double& x, double& y);
// The segments of a line in window pixels exactly as the cells draw them
// (each end as the cell of that segment computes it), appended to segs.
void IsoPixelSegments(const IsoLinesType& all, const IsoLineType& line, std::vector<LnType>& segs);

/*
 * Writes the picture as CSV rows, either the points of the joined isolines or the corners of the
 * grid cells, depending on the style. Both branches send their points through one row helper,
 * which adds the grid's offsets and calls Spill after each row.
 */
#include "render/csv_out.h"

#include "contour/contour.h"
#include "core/numtext.h"
#include "model/grid.h"
#include "model/state.h"
#include "render/picture.h"
#include "render/text_out.h"

namespace {
using numtext::PutCoord;
using numtext::PutInt;
using numtext::PutReal;
}  // namespace

void WriteCsv(TextOut& out, const IsoLinesType& lines) {
  std::string& s = out.s;
  s += "level,index,line,point,x,y\n";
  auto row = [&s, &out](double level, long long index, long long line, long long point, double x, double y) {
    PutReal(s, level);
    s += ',';
    PutInt(s, index);
    s += ',';
    PutInt(s, line);
    s += ',';
    PutInt(s, point);
    s += ',';
    PutCoord(s, x + grd.DDXX);
    s += ',';
    PutCoord(s, y + grd.DDYY);
    s += '\n';
    out.Spill();
  };
  if (IsolineStyle()) {
    long long number = 0;
    for (const IsoLineType& ln : lines.lines) {
      ++number;
      // A closed line of 4 points gets 5 rows, and the modulo below brings the last one back to
      // point 0.
      const std::uint32_t n = ln.closed ? ln.count + 1 : ln.count;
      for (std::uint32_t k = 0; k < n; ++k) {
        double x, y;
        IsoWorld(lines.points[ln.first + k % ln.count], x, y);
        row(lev.LevISO[ln.level], ln.level, number, k + 1, x, y);
      }
    }
    return;
  }
  const auto& F = *grd.F;
  long long number = 0;
  for (int i = 1; i <= grd.nX - 1; ++i)
    for (int j = 1; j <= grd.nY - 1; ++j) {
      ++number;
      // SetnFPT's result indexes lev.Bnd from 0, while the index column counts from 1.
      const int band = SetnFPT(F[CellIndex(i, j, grd.nX)]);
      // The corners go round the cell, with the first repeated to close it.
      const int corner[5] = {Node(i, j), Node(i + 1, j), Node(i + 1, j + 1), Node(i, j + 1), Node(i, j)};
      for (int c = 0; c < 5; ++c) row(lev.Bnd[band], band + 1, number, c + 1, (*grd.X)[corner[c]], (*grd.Y)[corner[c]]);
    }
}

std::string PictureCsv(const IsoLinesType& lines) {
  TextOut out;
  WriteCsv(out, lines);
  return std::move(out.s);
}

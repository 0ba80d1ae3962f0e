/*
 * Writes the picture as one GeoJSON FeatureCollection. In the isoline style it holds the lines
 * and, if switched on, the grid; otherwise it holds one polygon for each cell. The outline follows
 * in both styles. The feature helper opens each object, and the code after it must write the
 * coordinates and the closing brackets.
 */
#include "render/geojson_out.h"

#include "contour/contour.h"
#include "core/numtext.h"
#include "model/grid.h"
#include "model/state.h"
#include "render/picture.h"
#include "render/text_out.h"

namespace {
using numtext::PutReal;
}  // namespace

void WriteGeoJson(TextOut& out, const IsoLinesType& lines) {
  std::string& s = out.s;
  s += "{\"type\":\"FeatureCollection\",\"features\":[\n";
  bool first = true;
  // Puts the comma before every feature but the first, so no branch needs to know whether anything
  // precedes or follows it.
  auto feature = [&](const std::string& props, const char* type) {
    if (!first) s += ",\n";
    first = false;
    s += "{\"type\":\"Feature\",\"properties\":{" + props + "},\"geometry\":{\"type\":\"";
    s += type;
    s += "\",\"coordinates\":";
  };
  if (IsolineStyle()) {
    for (const IsoLineType& ln : lines.lines) {
      std::string props = "\"kind\":\"isoline\",\"level\":";
      PutReal(props, lev.LevISO[ln.level]);
      props += ",\"index\":" + std::to_string(ln.level) + ",\"closed\":" + (ln.closed ? "true" : "false");
      feature(props, "LineString");
      s += '[';
      // For a closed line of 4 points k runs to 4, and 4 % 4 repeats point 0.
      const std::uint32_t n = ln.closed ? ln.count + 1 : ln.count;
      for (std::uint32_t k = 0; k < n; ++k) {
        double x, y;
        IsoWorld(lines.points[ln.first + k % ln.count], x, y);
        if (k > 0) s += ',';
        PutWorld(s, x, y);
        out.Spill();
      }
      s += "]}}";
    }
    // GeoJSON wants at least two positions in a line, so both directions need two nodes.
    if (cfg.Grd == OnOff::kOn && grd.nX >= 2 && grd.nY >= 2) {
      feature("\"kind\":\"grid\"", "MultiLineString");
      s += '[';
      for (int j = 1; j <= grd.nY; ++j) {
        s += j > 1 ? ",[" : "[";
        for (int i = 1; i <= grd.nX; ++i) {
          if (i > 1) s += ',';
          PutNodeWorld(s, Node(i, j));
          out.Spill();
        }
        s += ']';
      }
      // The columns always follow at least one row, hence the unconditional comma.
      for (int i = 1; i <= grd.nX; ++i) {
        s += ",[";
        for (int j = 1; j <= grd.nY; ++j) {
          if (j > 1) s += ',';
          PutNodeWorld(s, Node(i, j));
          out.Spill();
        }
        s += ']';
      }
      s += "]}}";
    }
  } else {
    const auto& F = *grd.F;
    for (int i = 1; i <= grd.nX - 1; ++i)
      for (int j = 1; j <= grd.nY - 1; ++j) {
        const Single v = F[CellIndex(i, j, grd.nX)];
        std::string props = "\"kind\":\"cell\",\"i\":" + std::to_string(i) + ",\"j\":" + std::to_string(j) +
                            ",\"band\":" + std::to_string(SetnFPT(v) + 1) + ",\"value\":";
        PutReal(props, v);
        feature(props, "Polygon");
        // A polygon is a list of rings, hence the double bracket; the cell has just the outer one.
        s += "[[";
        // GeoJSON requires a ring to end on its first position, so that corner comes twice.
        const int corner[5] = {Node(i, j), Node(i + 1, j), Node(i + 1, j + 1), Node(i, j + 1), Node(i, j)};
        for (int c = 0; c < 5; ++c) {
          if (c > 0) s += ',';
          PutNodeWorld(s, corner[c]);
        }
        s += "]]}}";
        out.Spill();
      }
  }
  std::vector<int> ring = OutlineNodes();
  // An outline of fewer than two nodes makes no line and is left out.
  if (ring.size() >= 2) {
    feature("\"kind\":\"outline\"", "LineString");
    s += '[';
    for (std::size_t k = 0; k < ring.size(); ++k) {
      if (k > 0) s += ',';
      PutNodeWorld(s, ring[k]);
    }
    s += "]}}";
  }
  s += "\n]}\n";
}

std::string PictureGeoJson(const IsoLinesType& lines) {
  TextOut out;
  WriteGeoJson(out, lines);
  return std::move(out.s);
}

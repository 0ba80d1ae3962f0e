/*
 * Builds the picture as SVG text from the loaded grid, levels and settings, which it reads from
 * the program's globals. WriteSvg works out the sizes and then appends the layers from back to
 * front: background, grid lines and isolines or else tone cells, outline, labels, axes, legend.
 * The pieces all gather in the TextOut's string, and the long loops call Spill so that it can
 * drain to the file. Whoever passes a TextOut with a file must call Finish afterwards; PictureSvg
 * uses one without a file and takes the string.
 */
#include "render/svg_out.h"

#include <algorithm>

#include "contour/contour.h"
#include "contour/legend.h"
#include "core/lang.h"
#include "core/numtext.h"
#include "graphics_toolkit/gscr.h"
#include "model/grid.h"
#include "model/state.h"
#include "render/picture.h"
#include "render/render_extras.h"
#include "render/text_out.h"

namespace {
using numtext::PutFixed;
using numtext::PutInt;
using numtext::PutReal;
}  // namespace

namespace {

// Room added on the right for the legend, whose texts start up to 43 pixels into it.
constexpr int kLegendWidth = 130;

void PutXY(std::string& s, double x, double y) {
  // Pixel (x, y) covers the unit square from x to x+1: its centre is +0.5.
  PutFixed(s, x + 0.5);
  s += ' ';
  PutFixed(s, y + 0.5);
}

// The ring goes out as one path closed by Z, so its first node need not be repeated at the end. An
// empty ring writes nothing.
void SvgOutline(TextOut& out, BmpMode mode) {
  std::string& s = out.s;
  if (cfg.Border != OnOff::kOn) return;
  std::vector<int> ring = OutlineNodes();
  if (ring.empty()) return;
  s += "<path class=\"outline\" fill=\"none\" stroke=\"" + Hex(PictureColour(ClrLn, mode)) + "\" d=\"";
  for (std::size_t k = 0; k < ring.size(); ++k) {
    const PointType p = NodePixel(ring[k]);
    s += k == 0 ? 'M' : 'L';
    PutXY(s, p.X, p.Y);
  }
  s += "Z\"/>\n";
}

// A single path holds all rows and then all columns; the M at the start of each run lifts the pen.
// A 3x2 grid gives two runs of three points and three runs of two.
void SvgGrid(TextOut& out, BmpMode mode) {
  std::string& s = out.s;
  const int nX = grd.nX, nY = grd.nY;
  if (nX < 2 || nY < 2) return;
  s += "<path class=\"grid\" fill=\"none\" stroke=\"" + Hex(PictureColour(ClrGrd, mode)) + "\" d=\"";
  for (int j = 1; j <= nY; ++j)
    for (int i = 1; i <= nX; ++i) {
      const PointType p = NodePixel(Node(i, j));
      s += i == 1 ? 'M' : 'L';
      PutXY(s, p.X, p.Y);
      // Spill may empty s here, in the middle of the attribute, so no position or length in s may
      // be kept across it.
      out.Spill();
    }
  for (int i = 1; i <= nX; ++i)
    for (int j = 1; j <= nY; ++j) {
      const PointType p = NodePixel(Node(i, j));
      s += j == 1 ? 'M' : 'L';
      PutXY(s, p.X, p.Y);
      out.Spill();
    }
  s += "\"/>\n";
}

// Each line is a run of count points from first in the shared points array. Its path sets no fill
// of its own and relies on the fill="none" of the group opened in WriteSvg; without it the shapes
// would be filled.
void SvgIsolines(TextOut& out, BmpMode mode, const IsoLinesType& lines, const PictureExtrasType& extras) {
  std::string& s = out.s;
  std::string colour[2] = {Hex(PictureColour(ClrLvM, mode)), Hex(PictureColour(ClrLvP, mode))};
  for (const IsoLineType& ln : lines.lines) {
    const Real level = lev.LevISO[ln.level];
    s += "<path class=\"isoline\" data-level=\"";
    PutReal(s, level);
    s += "\" data-index=\"";
    PutInt(s, ln.level);
    // An empty string means no colour map for lines, and the program's own two level colours
    // apply.
    const std::string mapped = LevelStroke(extras, ln.level);
    s += "\" stroke=\"" + (mapped.empty() ? colour[LevColor(level) == ClrLvP ? 1 : 0] : mapped) + "\" d=\"";
    for (std::uint32_t k = 0; k < ln.count; ++k) {
      double x, y;
      IsoWindow(lines.points[ln.first + k], x, y);
      s += k == 0 ? 'M' : 'L';
      PutXY(s, x, y);
      out.Spill();
    }
    if (ln.closed) s += 'Z';
    s += "\"/>\n";
  }
}

// The eight dot patterns as the screen lays them: aligned to the screen,
// not to the window.
void SvgPatterns(std::string& s, const ViewPortType& w, BmpMode mode) {
  const std::string dot = Hex(PictureColour(11, mode)), back = Hex(PictureColour(0, mode));
  // Offset of the first 8-pixel tile boundary inside the window. The second +8 and %8 are there
  // because C++ remainders of negative numbers are not positive: for x1 = 3, -3 % 8 is -3, which
  // becomes 5, and window pixel 5 is screen pixel 8.
  const int ox = ((-w.x1) % 8 + 8) % 8, oy = ((-w.y1) % 8 + 8) % 8;
  s += "<defs>\n";
  for (int m = 0; m < 8; ++m) {
    s += "<pattern id=\"dots" + std::to_string(m) + "\" patternUnits=\"userSpaceOnUse\" x=\"" + std::to_string(ox) +
         "\" y=\"" + std::to_string(oy) + "\" width=\"8\" height=\"8\">";
    s += "<rect width=\"8\" height=\"8\" fill=\"" + back + "\"/><path fill=\"" + dot + "\" d=\"";
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if (Fpt[m][y] & (0x80 >> x)) {
          // The high bit is the leftmost dot: a row byte of 0xA0 sets x = 0 and x = 2. Each dot is
          // a unit square, and '0' + x works because both coordinates stay below 10.
          s += 'M';
          s += static_cast<char>('0' + x);
          s += ' ';
          s += static_cast<char>('0' + y);
          s += "h1v1h-1z";
        }
    s += "\"/></pattern>\n";
  }
  s += "</defs>\n";
}

// Writes one path for each cell between four nodes. The patterns come first because the cells, and
// later the legend's swatches, refer to them by the ids dots0 to dots7.
void SvgTone(TextOut& out, const ViewPortType& w, BmpMode mode, const PictureExtrasType& extras) {
  std::string& s = out.s;
  SvgPatterns(s, w, mode);
  const int nX = grd.nX, nY = grd.nY;
  const auto& F = *grd.F;
  // Borders are drawn in the background colour. The stroke set on this group is inherited by the
  // cell paths, which name none themselves.
  if (ctr.CellBorders) {
    s += "<g class=\"cells\" stroke=\"" + Hex(PictureColour(0, mode)) + "\">\n";
  } else {
    s += "<g class=\"cells\" stroke=\"none\">\n";
  }
  for (int i = 1; i <= nX - 1; ++i)
    for (int j = 1; j <= nY - 1; ++j) {
      const Single value = F[CellIndex(i, j, nX)];
      // Counted from 0, as the pattern ids are, while data-band counts from 1 like the legend:
      // band 3 is filled with dots3 and marked 4.
      const int band = SetnFPT(value);
      const std::string mapped = CellFill(extras, value);
      if (mapped.empty()) {
        s += "<path fill=\"url(#dots";
        PutInt(s, band);
        s += ")\" data-band=\"";
      } else {
        s += "<path fill=\"" + mapped + "\" data-band=\"";
      }
      PutInt(s, band + 1);
      s += "\" d=\"";
      // The corners go round the cell; taken row by row, the path would cross itself.
      const int corner[4] = {Node(i, j), Node(i + 1, j), Node(i + 1, j + 1), Node(i, j + 1)};
      for (int c = 0; c < 4; ++c) {
        const PointType p = NodePixel(corner[c]);
        s += c == 0 ? 'M' : 'L';
        PutXY(s, p.X, p.Y);
      }
      s += "Z\"/>\n";
      out.Spill();
    }
  s += "</g>\n";
}

// y is the top of the text row, but SVG places text by its baseline, hence the +7.
void SvgText(std::string& s, int x, int y, const std::string& fill, const std::string& cp866_text) {
  s += "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y + 7) + "\" fill=\"" + fill + "\">" +
       XmlText(cp866_text) + "</text>\n";
}

// width is the x where the legend begins, margins included, since it is written outside the
// shifted group.
void SvgLegend(std::string& s, int width, BmpMode mode, const PictureExtrasType& x) {
  s += "<g class=\"legend\" font-family=\"monospace\" font-size=\"9\" xml:space=\"preserve\">\n";
  const std::string text = Hex(PictureColour(ClrLn, mode));
  if (IsolineStyle()) {
    SvgText(s, width + 16, 0, text, std::string(lang::Tr(" Уровни:"_866)));
    for (int i = 1; i <= lev.nISO; ++i)
      SvgText(s, width + 16, 12 * i, x.line ? LevelStroke(x, i) : Hex(PictureColour(LevColor(lev.LevISO[i]), mode)),
              LevelItemText(i, lev.LevISO[i]));
  } else {
    for (int m = 1; m <= 8; ++m) {
      // One row is 42 pixels: for m = 2, r is 42, the swatch starts at y = 40 and the texts at 48,
      // 58 and 68, with Bnd[1] and Bnd[2] as the band's limits.
      const int r = 42 * (m - 1);
      s += "<rect x=\"" + std::to_string(width + 11) + "\" y=\"" + std::to_string(r - 2) +
           "\" width=\"20\" height=\"16\" fill=\"url(#dots" + std::to_string(m - 1) + ")\" stroke=\"" + text + "\"/>\n";
      SvgText(s, width + 43, 6 + r, text, "- " + std::to_string(m));
      SvgText(s, width + 43, 16 + r, text, BandLimitText(lev.Bnd[m - 1]));
      SvgText(s, width + 43, 26 + r, text, BandLimitText(lev.Bnd[m]));
    }
  }
  s += "</g>\n";
}

}  // namespace

void WriteSvg(TextOut& out, const ViewPortType& w, BmpMode mode, bool legend, const IsoLinesType& lines,
              const PictureExtrasType& x, const std::vector<LabelType>& labels, pc::PixelAspect aspect) {
  const int l = w.x2 - w.x1 + 1, h = w.y2 - w.y1 + 1;
  // Margins surround the picture only; the legend stands to the right of them. The height grows if
  // the legend needs more: 336 for the eight bands, or 12 for each level plus the heading, so 132
  // for ten levels.
  const MarginsType m = ExtraMargins(x);
  const int framed_w = m.left + l + m.right, framed_h = m.top + h + m.bottom;
  const int W = legend ? framed_w + kLegendWidth : framed_w;
  const int H = legend && !IsolineStyle() ? std::max(framed_h, 8 * 42)
                : legend                  ? std::max(framed_h, 12 * (lev.nISO + 1))
                                          : framed_h;
  std::string& s = out.s;
  s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // Drawn in the frame's pixels (the viewBox), shown at the monitor's shape.
  const int shown_w = W, shown_h = (H * aspect.y + aspect.x / 2) / aspect.x;
  // The shown height is rounded to the nearest pixel: an aspect of x = 5, y = 6 turns 350 into
  // (2100 + 2) / 5 = 420. The viewBox keeps 350, and preserveAspectRatio="none" lets the viewer
  // stretch it instead of fitting it in with empty borders.
  s += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + std::to_string(shown_w) + "\" height=\"" +
       std::to_string(shown_h) + "\" viewBox=\"0 0 " + std::to_string(W) + " " + std::to_string(H) +
       (aspect.Square() ? "\"" : "\" preserveAspectRatio=\"none\"") + ">\n";
  const std::string back = Hex(PictureColour(0, mode));
  s += "<rect class=\"background\" width=\"" + std::to_string(W) + "\" height=\"" + std::to_string(H) + "\" fill=\"" +
       back + "\"/>\n";
  // Everything placed in window pixels goes inside this group, so the drawing code needs no
  // margins. Axes and legend follow after it is closed.
  const bool moved = m.left != 0 || m.top != 0;
  if (moved) s += "<g transform=\"translate(" + std::to_string(m.left) + " " + std::to_string(m.top) + ")\">\n";
  s += "<g fill=\"none\" stroke-width=\"1\" stroke-linecap=\"square\" stroke-linejoin=\"round\">\n";
  if (IsolineStyle()) {
    // Grid first, so that the isolines lie over it.
    if (cfg.Grd == OnOff::kOn) SvgGrid(out, mode);
    SvgIsolines(out, mode, lines, x);
  } else {
    SvgTone(out, w, mode, x);
  }
  SvgOutline(out, mode);
  s += "</g>\n";
  // Labels come after the lines because each cuts a piece of background out of what lies below.
  SvgLabels(s, labels, back, mode, x);
  if (moved) s += "</g>\n";
  if (x.axes || !x.title.empty()) SvgAxes(s, l, h, Hex(PictureColour(ClrLn, mode)), x);
  // The colour bar replaces the dot pattern legend only for a tone picture with a fill map;
  // isolines keep the list of levels.
  if (legend && x.fill && !IsolineStyle()) {
    SvgColourBar(s, framed_w, Hex(PictureColour(ClrLn, mode)), x);
  } else if (legend) {
    SvgLegend(s, framed_w, mode, x);
  }
  s += "</svg>\n";
}

std::string PictureSvg(const ViewPortType& w, BmpMode mode, bool legend, const IsoLinesType& lines,
                       pc::PixelAspect aspect) {
  TextOut out;
  // With no file behind it, Spill does nothing and the whole text stays in s, so no Finish is
  // needed.
  WriteSvg(out, w, mode, legend, lines, PictureExtrasType{}, {}, aspect);
  return std::move(out.s);
}

/*
 * Turns the finished picture and the loaded grid into the output chosen by the file name.
 * WriteRenderOutput joins isolines where the output or its labels need them, places the labels,
 * then picks a writer: raster outputs read pixels from the frame, while SVG, GeoJSON and CSV are
 * rebuilt from nodes, cells and joined lines. The writers take style, grid, levels, mapping and
 * palette from the globals cfg, grd, lev, trf and the graphics screen, so these must still
 * describe the same picture when they run. Text outputs only append to the string of a TextOut and
 * call Spill as they go, so text once appended must not be looked at or edited again.
 */
#include "shell/render_out.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "GrphScr/gscr.h"
#include "contour/contour.h"
#include "contour/legend.h"
#include "contour/level_cells.h"
#include "model/grid.h"
#include "model/state.h"
#include "platform/cp866.h"
#include "platform/dos.h"
#include "platform/whole_file.h"
#include "shell/colour_map.h"
#include "shell/png_encode.h"
#include "shell/render_extras.h"
#include "shell/text_out.h"

namespace {

// --- number texts -------------------------------------------------------------

// Pixel coordinates: at most two decimals, trailing zeros dropped.
void PutFixed(std::string& s, double v) {
  // Works in whole hundredths so that rounding happens once: 12.5 becomes 1250 and prints 12.5,
  // while -0.05 becomes -5 and prints -0.05. The sign is taken from the rounded number, so -0.001
  // prints 0 and not -0.
  long long n = std::llround(v * 100.0);
  if (n < 0) {
    s += '-';
    n = -n;
  }
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, n / 100);
  s.append(buf, r.ptr);
  const int frac = static_cast<int>(n % 100);
  // The tens digit is written even when it is zero, otherwise 5 hundredths would read as .5
  // instead of .05; only a zero in the last place is dropped.
  if (frac != 0) {
    s += '.';
    s += static_cast<char>('0' + frac / 10);
    if (frac % 10 != 0) s += static_cast<char>('0' + frac % 10);
  }
}

// The shortest text of the value that reads back the same; null for what
// is no number.
template <typename T>
void PutShortest(std::string& s, T v) {
  // to_chars would write inf or nan here, which JSON has no number for. The same word goes to the
  // CSV fields and the SVG level attribute.
  if (!std::isfinite(v)) {
    s += "null";
    return;
  }
  // 32 bytes are enough for the longest shortest-form double, 24 characters. to_chars adds no
  // terminating zero, so the length comes from r.ptr.
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  s.append(buf, r.ptr);
}

// Level values.
void PutReal(std::string& s, double v) { PutShortest(s, v); }

// Coordinates: the nodes are single-precision values, and so are the
// points: the shortest text of the single.
void PutCoord(std::string& s, double v) { PutShortest(s, static_cast<float>(v)); }

void PutInt(std::string& s, long long v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  s.append(buf, r.ptr);
}

std::string Hex(const Rgb8& c) { return HexColour({c.r, c.g, c.b}); }

}  // namespace

// Converts to UTF-8 first and escapes byte by byte afterwards: the bytes of a multibyte character
// are all 0x80 or above and cannot be mistaken for one of the three marks. Quotes are left as they
// are, so the result fits element text but not an attribute value.
std::string XmlText(const std::string& cp866_text) {
  std::string out;
  for (char c : cp866::ToUtf8(cp866_text)) {
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '&')
      out += "&amp;";
    else
      out += c;
  }
  return out;
}

namespace {

// --- the picture's state --------------------------------------------------------

bool IsolineStyle() { return cfg.Stl == words::kIsolines; }

int Node(int i, int j) { return NodeIndex(i, j, grd.nX); }

// The outline of the grid as one closed ring of node elements (the first
// repeated at the end): first row, last column, last row, first column.
std::vector<int> OutlineNodes() {
  // A grid of 3 by 2 nodes gives (1,1) (2,1) (3,1) (3,2) (2,2) (1,2) (1,1), seven entries. The
  // tests nY > 1 and nX > 1 stop a single row or column from being walked back over itself; such a
  // grid gives an open run of its nodes, and a single node gives one entry.
  const int nX = grd.nX, nY = grd.nY;
  std::vector<int> ring;
  if (nX < 1 || nY < 1) return ring;
  for (int i = 1; i <= nX; ++i) ring.push_back(Node(i, 1));
  for (int j = 2; j <= nY; ++j) ring.push_back(Node(nX, j));
  for (int i = nX - 1; i >= 1 && nY > 1; --i) ring.push_back(Node(i, nY));
  for (int j = nY - 1; j >= 1 && nX > 1; --j) ring.push_back(Node(1, j));
  return ring;
}

// Window pixel of a node as the picture maps it.
PointType NodePixel(int k) {
  PointType p;
  GetPoint(p, trf.Op, (*grd.X)[k], (*grd.Y)[k], trf.sl, trf.sf);
  return p;
}

void PutWorld(std::string& s, double x, double y) {
  // The offsets DDXX and DDYY are added while the values are still double, and PutCoord narrows
  // the sum to single only for printing, so the addition brings no single-precision rounding of
  // its own.
  s += '[';
  PutCoord(s, x + grd.DDXX);
  s += ',';
  PutCoord(s, y + grd.DDYY);
  s += ']';
}

void PutNodeWorld(std::string& s, int k) { PutWorld(s, (*grd.X)[k], (*grd.Y)[k]); }

}  // namespace

// Adding 31, just under half of 63, makes the integer division round to nearest: 32 gives 8191 /
// 63 = 130, where plain truncation would give 129. Expects v in 0..63; the ends map to 0 and 255.
std::uint8_t Scale6To8(int v) { return static_cast<std::uint8_t>((v * 255 + 31) / 63); }

// Goes through up to three tables: BmpPixel turns the screen colour into an index for the mode,
// the palette turns that into a colour register, and the register holds the 6-bit channels. With
// the SVGA driver the index is the register number itself and the palette step is left out.
Rgb8 PictureColour(int c, BmpMode mode) {
  TRGBSet rgb;
  GetRGB(rgb);
  PaletteType pal;
  GetPalette(pal);
  const int index = BmpPixel(c, mode);
  const int r = gs.grDriver == SVGA ? index : (pal.Colors[index & 15] & 0xFF);
  return {Scale6To8(rgb[r].r), Scale6To8(rgb[r].g), Scale6To8(rgb[r].b)};
}

void WriteWhole(const std::string& path, const std::string& bytes) {
  dos::WholeFile f;
  int e = f.Open(path);
  // In slices, so that the file's buffer stays small rather than a copy of it all.
  constexpr std::size_t kSlice = 1u << 16;
  // The first error ends the loop and also skips Commit, so a partly written file is never
  // committed. substr shortens the last slice by itself: 150000 bytes go out as 65536, 65536 and
  // 18928. Empty input writes no slice but is still committed.
  for (std::size_t at = 0; e == 0 && at < bytes.size(); at += kSlice)
    e = f.Write(std::string_view(bytes).substr(at, kSlice));
  if (e == 0) e = f.Commit();
  if (e != 0) throw OutputFailure{dos::ErrorText(e)};
}

std::string PicturePng(const ViewPortType& w, BmpMode mode, int scale) {
  const pc::FrameBuffer& fb = pc::Frame();
  const int l = w.x2 - w.x1 + 1, h = w.y2 - w.y1 + 1;
  std::array<Byte, 256> lut{};
  // Decided from the colours the frame can hold, not from the pixels present, so the picture need
  // not be scanned. Table entries at or above fb.colours are ignored because they say nothing
  // about this frame.
  bool small = true;
  for (int c = 0; c < 256; ++c) {
    lut[c] = BmpPixel(c, mode);
    if (c < fb.colours && lut[c] > 15) small = false;
  }
  PngSpec spec;
  spec.depth = small ? 4 : 8;
  const int ncol = small ? 16 : 256;
  {
    // The pixels are already mapped by lut, so palette entry i must describe the mapped index i.
    // Passing i through BmpPixel again, as PictureColour does for a screen colour, would apply the
    // mode twice.
    TRGBSet rgb;
    GetRGB(rgb);
    PaletteType pal;
    GetPalette(pal);
    for (int i = 0; i < ncol; ++i) {
      const int r = gs.grDriver == SVGA ? i : (pal.Colors[i & 15] & 0xFF);
      for (int v : {rgb[r].r, rgb[r].g, rgb[r].b}) spec.palette.push_back(Scale6To8(v));
    }
  }
  const int W = l * scale;
  spec.width = W;
  spec.height = h * scale;
  // Two pixels share a byte at depth 4, and an odd width rounds up: 5 pixels need 3 bytes.
  const std::size_t stride = spec.depth == 4 ? (static_cast<std::size_t>(W) + 1) / 2 : static_cast<std::size_t>(W);
  std::vector<std::uint8_t> row(stride);
  // The one extra element stays zero. With an odd width the last packed byte takes its low half
  // from it: for W = 5, byte 2 is made of wide[4] and wide[5].
  std::vector<Byte> wide(static_cast<std::size_t>(W) + 1, 0);
  // The callback hands out a pointer to the single row buffer, which the next new row overwrites.
  // Rows must be asked for in ascending order from 0, because the repeated rows of a scaled
  // picture rely on what the previous call left there. scale must be at least 1.
  return EncodePng(spec, [&](int y) {
    if (y % scale != 0) return row.data();  // the row above, again
    // With scale 3, output row 6 reads window row 2, and rows 7 and 8 reuse the buffer. The
    // window's corner is added because the frame holds the whole screen.
    const std::uint8_t* src = &fb.pixels[static_cast<std::size_t>(w.y1 + y / scale) * fb.width + w.x1];
    for (int x = 0, at = 0; x < l; ++x)
      for (int k = 0; k < scale; ++k) wide[at++] = lut[src[x]];
    if (spec.depth == 8) {
      std::copy(wide.begin(), wide.begin() + W, row.begin());
    } else {
      // The left pixel goes into the high half of the byte, as PNG orders them: indices 3 and 10
      // pack to 0x3A. This needs values up to 15, which the choice of depth 4 has ensured.
      for (std::size_t b = 0; b < stride; ++b) row[b] = static_cast<std::uint8_t>(wide[2 * b] << 4 | wide[2 * b + 1]);
    }
    return row.data();
  });
}

// --- SVG --------------------------------------------------------------------------

namespace {

constexpr int kLegendWidth = 130;

void PutXY(std::string& s, double x, double y) {
  // Pixel (x, y) covers the unit square from x to x+1: its centre is +0.5.
  PutFixed(s, x + 0.5);
  s += ' ';
  PutFixed(s, y + 0.5);
}

void SvgOutline(TextOut& out, BmpMode mode) {
  std::string& s = out.s;
  if (cfg.Border != words::kOn) return;
  // The ring already ends on its first node; the closing Z adds no visible length but makes the
  // start a proper line join instead of two caps.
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

// Draws the rows and then the columns as subpaths of one path, each started by its own M: a grid
// of 3 by 2 nodes gives 2 + 3 = 5 subpaths. With fewer than two nodes on a side there are no
// cells, and nothing is written.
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

void SvgIsolines(TextOut& out, BmpMode mode, const IsoLinesType& lines, const PictureExtrasType& extras) {
  std::string& s = out.s;
  // The two screen colours of levels, looked up once before the loop: entry 0 is for ClrLvM, entry
  // 1 for ClrLvP, matching the choice LevColor makes for each line below.
  std::string colour[2] = {Hex(PictureColour(ClrLvM, mode)), Hex(PictureColour(ClrLvP, mode))};
  for (const IsoLineType& ln : lines.lines) {
    const Real level = lev.LevISO[ln.level];
    s += "<path class=\"isoline\" data-level=\"";
    PutReal(s, level);
    s += "\" data-index=\"";
    PutInt(s, ln.level);
    // An empty stroke means that no colour map applies to this level, and the line falls back to
    // its screen colour.
    const std::string mapped = LevelStroke(extras, ln.level);
    s += "\" stroke=\"" + (mapped.empty() ? colour[LevColor(level) == ClrLvP ? 1 : 0] : mapped) + "\" d=\"";
    // Only the stored points are written; a closed line is finished with Z. The GeoJSON and CSV
    // writers have no such mark and repeat the first point instead.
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
  // Finds where the first screen multiple of 8 falls inside the window. The remainder of a
  // negative number is negative in C++, hence the added 8: for x1 = 13, -13 % 8 is -5, which
  // becomes 3, and window column 3 is screen column 16.
  const int ox = ((-w.x1) % 8 + 8) % 8, oy = ((-w.y1) % 8 + 8) % 8;
  s += "<defs>\n";
  for (int m = 0; m < 8; ++m) {
    s += "<pattern id=\"dots" + std::to_string(m) + "\" patternUnits=\"userSpaceOnUse\" x=\"" + std::to_string(ox) +
         "\" y=\"" + std::to_string(oy) + "\" width=\"8\" height=\"8\">";
    s += "<rect width=\"8\" height=\"8\" fill=\"" + back + "\"/><path fill=\"" + dot + "\" d=\"";
    // Bit 7 of a pattern byte is the leftmost dot. Each set bit becomes a unit square in the one
    // path, and single characters suffice for the coordinates because both stay below 8.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if (Fpt[m][y] & (0x80 >> x)) {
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

void SvgTone(TextOut& out, const ViewPortType& w, BmpMode mode, const PictureExtrasType& extras) {
  std::string& s = out.s;
  SvgPatterns(s, w, mode);
  const int nX = grd.nX, nY = grd.nY;
  const auto& F = *grd.F;
  if (ctr.CellBorders) {
    s += "<g class=\"cells\" stroke=\"" + Hex(PictureColour(0, mode)) + "\">\n";
  } else {
    s += "<g class=\"cells\" stroke=\"none\">\n";
  }
  // There is one value per cell, so the loops stop one short of the node counts: 3 by 3 nodes give
  // 4 cells.
  for (int i = 1; i <= nX - 1; ++i)
    for (int j = 1; j <= nY - 1; ++j) {
      const Single value = F[CellIndex(i, j, nX)];
      // The band counts from 0 here, as the pattern names do, while data-band counts from 1 as the
      // legend does: band 2 is filled with dots2 and marked 3.
      const int band = SetnFPT(value);
      // An empty fill means that no colour map applies, and the cell gets the dot pattern of its
      // band.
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
      // The corners go round the cell; taking them in index order would make the path cross
      // itself.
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

// Callers give the top of the text line, but SVG places text by its baseline, so 7 is added: a
// text at 12 is written with y 19. fill goes into the attribute unescaped and must be a plain
// colour.
void SvgText(std::string& s, int x, int y, const std::string& fill, const std::string& cp866_text) {
  s += "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y + 7) + "\" fill=\"" + fill + "\">" +
       XmlText(cp866_text) + "</text>\n";
}

void SvgLegend(std::string& s, int width, BmpMode mode, const PictureExtrasType& x) {
  // Without xml:space the leading and repeated spaces of the texts would be collapsed and the
  // columns lost.
  s += "<g class=\"legend\" font-family=\"monospace\" font-size=\"9\" xml:space=\"preserve\">\n";
  const std::string text = Hex(PictureColour(ClrLn, mode));
  if (IsolineStyle()) {
    SvgText(s, width + 16, 0, text, std::string(" Уровни:"_866));
    for (int i = 1; i <= lev.nISO; ++i)
      SvgText(s, width + 16, 12 * i, x.line ? LevelStroke(x, i) : Hex(PictureColour(LevColor(lev.LevISO[i]), mode)),
              LevelItemText(i, lev.LevISO[i]));
  } else {
    // Each band takes 42 pixels and shows its pattern with both limits: box 3 starts from r = 84,
    // uses dots2 and prints Bnd[2] and Bnd[3]. Eight bands therefore need nine limits, Bnd[0] to
    // Bnd[8].
    for (int m = 1; m <= 8; ++m) {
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
              const PictureExtrasType& x, const std::vector<LabelType>& labels) {
  // The window's corners are both inside it, hence the added 1.
  const int l = w.x2 - w.x1 + 1, h = w.y2 - w.y1 + 1;
  const MarginsType m = ExtraMargins(x);
  const int framed_w = m.left + l + m.right, framed_h = m.top + h + m.bottom;
  const int W = legend ? framed_w + kLegendWidth : framed_w;
  // The drawing grows when the legend is taller than the picture: 8 * 42 = 336 pixels for the tone
  // boxes, or one 12 pixel line per level plus the heading, so 10 levels need 132. These figures
  // must follow the spacing used in SvgLegend.
  const int H = legend && !IsolineStyle() ? std::max(framed_h, 8 * 42)
                : legend                  ? std::max(framed_h, 12 * (lev.nISO + 1))
                                          : framed_h;
  std::string& s = out.s;
  s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  s += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + std::to_string(W) + "\" height=\"" +
       std::to_string(H) + "\" viewBox=\"0 0 " + std::to_string(W) + " " + std::to_string(H) + "\">\n";
  const std::string back = Hex(PictureColour(0, mode));
  s += "<rect class=\"background\" width=\"" + std::to_string(W) + "\" height=\"" + std::to_string(H) + "\" fill=\"" +
       back + "\"/>\n";
  // Only the picture and its labels are shifted by the margins. Axes, title and legend are written
  // after this group is closed and so use the coordinates of the whole drawing.
  const bool moved = m.left != 0 || m.top != 0;
  if (moved) s += "<g transform=\"translate(" + std::to_string(m.left) + " " + std::to_string(m.top) + ")\">\n";
  s += "<g fill=\"none\" stroke-width=\"1\" stroke-linecap=\"square\" stroke-linejoin=\"round\">\n";
  // SVG paints in the order written: the grid lies under the isolines, the outline over both or
  // over the cells, and the labels come last of the picture. The labels also stay outside the line
  // group, so they do not inherit its fill of none.
  if (IsolineStyle()) {
    if (cfg.Grd == words::kOn) SvgGrid(out, mode);
    SvgIsolines(out, mode, lines, x);
  } else {
    SvgTone(out, w, mode, x);
  }
  SvgOutline(out, mode);
  s += "</g>\n";
  SvgLabels(s, labels, back, mode, x);
  if (moved) s += "</g>\n";
  if (x.axes || !x.title.empty()) SvgAxes(s, l, h, Hex(PictureColour(ClrLn, mode)), x);
  // When cells are filled from a colour map the dot boxes would not match the picture, so a colour
  // bar takes their place.
  if (legend && x.fill && !IsolineStyle()) {
    SvgColourBar(s, framed_w, Hex(PictureColour(ClrLn, mode)), x);
  } else if (legend) {
    SvgLegend(s, framed_w, mode, x);
  }
  s += "</svg>\n";
}

// --- GeoJSON and CSV ------------------------------------------------------------

void WriteGeoJson(TextOut& out, const IsoLinesType& lines) {
  std::string& s = out.s;
  s += "{\"type\":\"FeatureCollection\",\"features\":[\n";
  bool first = true;
  // Opens a feature and stops right after the coordinates key, also placing the comma between
  // features. The caller must add the coordinates and then two closing braces, one for the
  // geometry and one for the feature.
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
      // A closed line gets one extra step, and the modulo leads it back to the start: 4 points are
      // read as 0, 1, 2, 3, 0. A closed line must therefore hold at least one point.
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
    // One feature holds the whole grid: nY row lines followed by nX column lines. The size test
    // keeps out grids whose lines would have a single position.
    if (cfg.Grd == words::kOn && grd.nX >= 2 && grd.nY >= 2) {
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
        s += "[[";
        // A polygon ring in GeoJSON must end on the position it began with, hence the fifth
        // corner.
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
  // A line needs two positions, so the outline of a single node is left out. Unlike in the SVG,
  // the border setting plays no part here.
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

void WriteCsv(TextOut& out, const IsoLinesType& lines) {
  std::string& s = out.s;
  s += "level,index,line,point,x,y\n";
  // The argument order is the column order of the header line; the two must change together.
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
    // Lines are numbered from 1 through the whole file, not afresh for each level, so the line
    // column alone tells them apart. Points restart at 1 in each line: a closed line of 4 points
    // gives rows 1 to 5, the fifth repeating the first.
    long long number = 0;
    for (const IsoLineType& ln : lines.lines) {
      ++number;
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
      // The zero-based band picks its lower limit directly, and the index column adds 1: band 2
      // gives level Bnd[2] and index 3. Each cell takes five rows.
      const int band = SetnFPT(F[CellIndex(i, j, grd.nX)]);
      const int corner[5] = {Node(i, j), Node(i + 1, j), Node(i + 1, j + 1), Node(i, j + 1), Node(i, j)};
      for (int c = 0; c < 5; ++c) row(lev.Bnd[band], band + 1, number, c + 1, (*grd.X)[corner[c]], (*grd.Y)[corner[c]]);
    }
}

std::string PictureSvg(const ViewPortType& w, BmpMode mode, bool legend, const IsoLinesType& lines) {
  TextOut out;
  WriteSvg(out, w, mode, legend, lines, PictureExtrasType{}, {});
  // out.s is a member and not a local variable, so without the move the whole text would be
  // copied.
  return std::move(out.s);
}

std::string PictureGeoJson(const IsoLinesType& lines) {
  TextOut out;
  WriteGeoJson(out, lines);
  return std::move(out.s);
}

std::string PictureCsv(const IsoLinesType& lines) {
  TextOut out;
  WriteCsv(out, lines);
  return std::move(out.s);
}

void WriteRenderOutput(const RenderOptions& o, const ViewPortType& w) {
  const BmpMode mode = BmpModeOf(cfg.BMPcolor);
  const RenderKind kind = RenderKindOf(o.out);
  const PictureExtrasType x = ReadExtras(o);
  IsoLinesType lines;
  const bool canvas = kind == RenderKind::Png && WantsCanvas(x);
  // Joining is done only where lines are used: in the text outputs, for labels, and on a canvas
  // with coloured lines. Otherwise lines stays empty, as it does for the tone style, whose writers
  // work from the cells.
  if (IsolineStyle() && ((kind != RenderKind::Bmp && kind != RenderKind::Png) || x.labels || (canvas && x.line))) {
    // The pictures drawn on the screen found their level cells already.
    const bool drawn = kind != RenderKind::GeoJson && kind != RenderKind::Csv;
    if (drawn) {
      JoinIsolines(lines, PictureLevelCells());
    } else {
      JoinIsolines(lines);
    }
  }
  // Placed once and then used by the frame, the canvas and the SVG alike. Drawing them on the
  // frame has to come before the switch, because PicturePng reads the frame's pixels and would
  // miss labels drawn later.
  const std::vector<LabelType> labels = PlaceLabels(lines, w, x);
  // The raster outputs take the labels from the frame.
  if (kind == RenderKind::Bmp || kind == RenderKind::Png) DrawLabelsOnFrame(labels, w);
  switch (kind) {
    case RenderKind::Bmp:
      // The work menu's own writer, which puts the file in place whole.
      Scr2Bmp(w.x1, w.y1, w.x2, w.y2, cp866::FromUtf8(o.out), false, 0, 0, cfg.BMPcolor);
      return;
    case RenderKind::Png:
      // The PNG is encoded completely in memory before WriteWhole is entered, so a failure while
      // encoding happens before the output is opened.
      WriteWhole(o.out,
                 canvas ? ExtrasPng(w, mode, o.pixel_scale, x, lines, labels) : PicturePng(w, mode, o.pixel_scale));
      return;
    case RenderKind::Svg: {
      // The text outputs are written piecewise through TextOut instead of being built whole.
      // Finish must come last, after the closing text has been appended; an exception on the way
      // skips it.
      TextOut out(o.out);
      WriteSvg(out, w, mode, o.legend, lines, x, labels);
      out.Finish();
      return;
    }
    case RenderKind::GeoJson: {
      TextOut out(o.out);
      WriteGeoJson(out, lines);
      out.Finish();
      return;
    }
    case RenderKind::Csv: {
      TextOut out(o.out);
      WriteCsv(out, lines);
      out.Finish();
      return;
    }
    // The other cases return by themselves, so only an unknown kind reaches the throw below.
    case RenderKind::Unknown: break;
  }
  throw OutputFailure{"unknown kind of output"};
}

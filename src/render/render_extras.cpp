/*
 * Adds colour maps, isoline labels, axes, a title and a legend to a rendered picture, as RGB
 * pixels for PNG and as SVG fragments, and can also put labels on the graphics screen.
 * CheckExtraOptions vets the command line, and ReadExtras turns it into the PictureExtrasType that
 * the painters read. Grid, transform, levels and switches come from the shared globals grd, trf,
 * lev, cfg and ctr, which must be set up before any drawing. PlaceLabels chooses the label boxes
 * from the isolines and the drawn frame, and its list then serves the screen, PNG and SVG
 * painters. ExtraMargins gives the PNG and SVG code the same offsets.
 */
#include "render/render_extras.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "contour/contour.h"
#include "contour/legend.h"
#include "core/cp866.h"
#include "graphics_toolkit/gscr.h"
#include "model/grid.h"
#include "model/state.h"
#include "render/picture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// One printf conversion of a double (e, f or g, with flags, width and
// precision), nothing else but text around it.
bool NumberFormat(const std::string& f) {
  // LabelText hands snprintf exactly one double, so the text must hold exactly one conversion:
  // "%.1f m" passes, while "%d" and "%f %f" fail. A doubled percent sign prints a plain one and is
  // stepped over as a pair.
  int conversions = 0;
  for (std::size_t k = 0; k < f.size(); ++k) {
    if (f[k] != '%') continue;
    if (k + 1 < f.size() && f[k + 1] == '%') {
      ++k;
      continue;
    }
    // Flags, width, point and precision are skipped in printf order, and the next character must
    // be the conversion letter. That also turns away "*" and length modifiers, which would change
    // the arguments snprintf expects.
    std::size_t e = k + 1;
    while (e < f.size() && std::string_view("+- #0").find(f[e]) != std::string_view::npos) ++e;
    while (e < f.size() && std::isdigit(static_cast<unsigned char>(f[e]))) ++e;
    if (e < f.size() && f[e] == '.') ++e;
    while (e < f.size() && std::isdigit(static_cast<unsigned char>(f[e]))) ++e;
    if (e >= f.size() || std::string_view("eEfFgG").find(f[e]) == std::string_view::npos) return false;
    ++conversions;
    k = e;
  }
  // The 32 limits the length of the format, not of the printed text, which a large width can still
  // make longer.
  return conversions == 1 && f.size() <= 32;
}

// --- the picture's geometry --------------------------------------------------

PointType NodeAt(int k) {
  PointType p;
  GetPoint(p, trf.Op, (*grd.X)[static_cast<std::size_t>(k)], (*grd.Y)[static_cast<std::size_t>(k)], trf.sl, trf.sf);
  return p;
}

// World coordinates of window pixel centres.
double WorldX(double px) { return (px - trf.Op.X) / trf.sl + grd.DDXX; }
// Undoes the y factor sf first, then the scale sl. With positive scales a larger py gives a
// smaller world y, because window rows count downwards.
double WorldY(double py) { return (trf.Op.Y - py / trf.sf) / trf.sl + grd.DDYY; }

ColourType Of(const Rgb8& c) { return {c.r, c.g, c.b}; }
ColourType Screen(int c, BmpMode mode) { return Of(PictureColour(c, mode)); }

// Places a level linearly between the smallest and largest of levels 1 to nISO, which need not be
// sorted. Levels 10, 20 and 50 give 0, 0.25 and 1; a single level, or all levels equal, gives 0.
double LevelFraction(int level) {
  double mn = 0, mx = 0;
  for (int k = 1; k <= lev.nISO; ++k) {
    const double v = lev.LevISO[static_cast<std::size_t>(k)];
    if (k == 1 || v < mn) mn = v;
    if (k == 1 || v > mx) mx = v;
  }
  return mx > mn ? (lev.LevISO[static_cast<std::size_t>(level)] - mn) / (mx - mn) : 0.0;
}

// The level's place in the line colour map if there is one, otherwise the screen colour of its
// value, so callers need no case of their own.
ColourType LevelColour(const PictureExtrasType& x, int level, BmpMode mode) {
  if (x.line) return MapColour(x.line_map, LevelFraction(level));
  return Screen(LevColor(lev.LevISO[static_cast<std::size_t>(level)]), mode);
}

// A continuous map takes v linearly between the outer limits Bnd[0] and Bnd[8]: with limits 0 and
// 80, a value of 20 gives 0.25. Values outside give fractions below 0 or above 1, passed on as
// they are. Without it the cell gets the flat colour of its band.
ColourType CellColour(const PictureExtrasType& x, Single v) {
  if (x.continuous) {
    const double lo = lev.Bnd[0], hi = lev.Bnd[8];
    return MapColour(x.fill_map, hi > lo ? (v - lo) / (hi - lo) : 0.0);
  }
  return BandColour(x.fill_map, SetnFPT(v), 8);
}

// --- axes ------------------------------------------------------------------------

struct TickType {
  // Kept fractional: PaintAxes rounds it to a pixel, SvgAxes writes it with two decimals.
  double pixel;  // window pixel (centre) of the tick
  std::string text;
};

// Ticks at round values (1, 2 or 5 times a power of ten) along n pixels
// whose centres map to world values by f, at least gap pixels apart and
// wide enough for their numbers.
template <typename F>
std::vector<TickType> Ticks(int n, F f, bool vertical) {
  std::vector<TickType> out;
  // a and b stay in pixel order, so a falling axis such as the window's y works too; lo and hi are
  // for walking the values.
  const double a = f(0.0), b = f(n - 1.0);
  const double lo = std::min(a, b), hi = std::max(a, b);
  // Written as a negated comparison so that a NaN range is also refused.
  if (!(hi > lo) || n < 2) return out;
  const double per_pixel = (hi - lo) / (n - 1);
  // Starts at the power of ten at or below the value of 8 pixels. Any usable step spans at least
  // 24 pixels, so no candidate is missed. With 0.5 per pixel the base is 1, and steps 1, 2, 5, 10
  // and 20 are 2, 4, 10, 20 and 40 pixels apart; on a vertical axis 20 is the first to fit.
  for (double base = std::pow(10.0, std::floor(std::log10(per_pixel * 8))); out.empty(); base *= 10) {
    for (double m : {1.0, 2.0, 5.0}) {
      const double step = m * base;
      // Just enough decimals for the step: 0.05 gives 2, 0.2 gives 1. The small subtraction keeps
      // rounding in log10 from turning a step of 0.1 into two decimals.
      const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
      std::vector<TickType> t;
      std::size_t widest = 0;
      // Adding the step repeatedly gathers rounding error, so the end has a small tolerance;
      // without it a tick exactly at hi could be lost.
      for (double v = std::ceil(lo / step) * step; v <= hi + step * 1e-9; v += step) {
        char buf[40];
        // A sum that should be zero may come out as a tiny negative number and print as "-0.0", so
        // values near zero are set to 0.
        std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(v) < step * 1e-9 ? 0.0 : v);
        t.push_back({(v - a) / (b - a) * (n - 1), buf});
        widest = std::max(widest, t.back().text.size());
      }
      const double gap = step / per_pixel;
      // Numbers on the horizontal axis stand side by side, so the gap must hold the widest at 8
      // pixels a character plus 16 of space: "100" needs 40. Vertically the length of the text
      // does not matter.
      const double need = vertical ? 24 : 8.0 * static_cast<double>(widest) + 16;
      if (gap >= need && t.size() >= 2) {
        out = t;
        break;
      }
    }
    if (base > (hi - lo) * 10) break;  // no two ticks fit
  }
  return out;
}

std::vector<TickType> XTicks(int l) {
  return Ticks(
      l, [](double px) { return WorldX(px); }, false);
}
std::vector<TickType> YTicks(int h) {
  return Ticks(
      h, [](double py) { return WorldY(py); }, true);
}

// The left margin of 88 holds the 8 pixel gap and ten characters of a tick number; PaintAxes
// leaves out longer ones. The bottom margin holds the 4 pixel ticks and the text that starts 7
// pixels below the picture.
constexpr int kAxisLeft = 88, kAxisBottom = 22, kAxisTop = 8, kAxisRight = 40, kTitleHeight = 18;

}  // namespace

// --- options ---------------------------------------------------------------------

std::string CheckExtraOptions(const RenderOptions& o) {
  const RenderKind kind = RenderKindOf(o.out);
  const bool vector_or_png = kind == RenderKind::Svg || kind == RenderKind::Png;
  // Labels may also go into a BMP, as DrawLabelsOnFrame needs nothing but palette colours; the
  // colour maps, axes and title need RGB or vector output.
  const bool raster_or_svg = vector_or_png || kind == RenderKind::Bmp;
  if (o.cell_borders && *o.cell_borders != "on" && *o.cell_borders != "off")
    return "--cell-borders: \"" + *o.cell_borders + "\" is neither on nor off";
  if (o.colour_map && !vector_or_png) return "--colours is for .png and .svg output";
  if (o.line_colours && !vector_or_png) return "--line-colours is for .png and .svg output";
  if (o.continuous && (!o.colour_map || *o.colour_map == "patterns"))
    return "--continuous needs a colour map: --colours viridis|cividis|gray|MAP.txt";
  if (o.labels && !raster_or_svg) return "--labels is for .svg, .png and .bmp output";
  if (o.label_format && !o.labels) return "--label-format is for --labels";
  if (o.label_format && !NumberFormat(*o.label_format))
    return "--label-format: \"" + *o.label_format + "\" is no printf form of one number (%e, %f or %g)";
  if ((o.axes || o.title) && !vector_or_png)
    return std::string(o.axes ? "--axes" : "--title") + " is for .png and .svg output";
  // "patterns" names the ordinary fill patterns, so it does not count as a colour map here, nor in
  // ReadExtras.
  const bool colour = (o.colour_map && *o.colour_map != "patterns") || o.line_colours;
  if (o.legend && kind != RenderKind::Svg && !(kind == RenderKind::Png && colour))
    return "--legend is for .svg output (and .png output with --colours or --line-colours)";
  return {};
}

PictureExtrasType ReadExtras(const RenderOptions& o) {
  PictureExtrasType x;
  // A map that does not load ends the render with the option's name in front of the loader's
  // message.
  auto load = [](const std::string& name, const char* option, ColourMapType& map) {
    const std::string problem = LoadColourMap(name, map);
    if (!problem.empty()) throw RenderFailure{std::string(option) + ": " + problem};
  };
  if (o.colour_map && *o.colour_map != "patterns") {
    load(*o.colour_map, "--colours", x.fill_map);
    x.fill = true;
  }
  if (o.line_colours) {
    load(*o.line_colours, "--line-colours", x.line_map);
    x.line = true;
  }
  x.continuous = o.continuous;
  x.labels = o.labels;
  if (o.label_format) x.label_format = *o.label_format;
  x.axes = o.axes;
  // In CP866 a character is one byte, and the title is centred by its byte count at 8 pixels a
  // character.
  if (o.title) x.title = cp866::FromUtf8(*o.title);
  x.legend = o.legend;
  return x;
}

bool WantsCanvas(const PictureExtrasType& x) {
  // A colour map counts only in the style it applies to: fills for tones, lines for isolines.
  // Labels alone do not ask for a canvas.
  return (x.fill && !IsolineStyle()) || (x.line && IsolineStyle()) || x.axes || !x.title.empty() || x.legend;
}

// --- labels ----------------------------------------------------------------------

std::string LabelText(double level, const std::string& format) {
  // The padding of the default text is cut off, since the label's box is sized by the number of
  // characters.
  if (format.empty()) {
    std::string t = BandLimitText(static_cast<Single>(level));
    const std::size_t a = t.find_first_not_of(' ');
    return a == std::string::npos ? t : t.substr(a, t.find_last_not_of(' ') - a + 1);
  }
  char buf[96];
  // The format is used as given, so it must have passed NumberFormat; CheckExtraOptions sees to
  // that. Longer output is cut to the buffer.
  std::snprintf(buf, sizeof buf, format.c_str(), level);
  return buf;
}

namespace {

struct PathType {
  std::vector<double> x, y, s;  // points in window pixels and the length up to each
};

// Refills p, so one PathType can serve many lines. The lengths in s start at 0 and do not
// decrease, which the binary search in PointAt relies on.
void LinePath(const IsoLinesType& all, const IsoLineType& ln, PathType& p) {
  p.x.clear();
  p.y.clear();
  p.s.clear();
  // A closed line repeats its first point, so that its last side counts as well: 4 stored points
  // give 5, with the index wrapping back to 0.
  const std::uint32_t n = ln.closed ? ln.count + 1 : ln.count;
  for (std::uint32_t k = 0; k < n; ++k) {
    double x = 0, y = 0;
    IsoWindow(all.points[ln.first + k % ln.count], x, y);
    const double s = p.s.empty() ? 0.0 : p.s.back() + std::hypot(x - p.x.back(), y - p.y.back());
    p.x.push_back(x);
    p.y.push_back(y);
    p.s.push_back(s);
  }
}

// Interpolates in the segment that holds length s: for lengths 0, 10, 30 and s = 15 it goes a
// quarter of the way along the second segment. The path needs at least two points. An s outside
// the path continues the first or last segment in a straight line, and a segment of no length
// yields its start.
void PointAt(const PathType& p, double s, double& x, double& y) {
  const auto it = std::lower_bound(p.s.begin(), p.s.end(), s);
  std::size_t k = static_cast<std::size_t>(it - p.s.begin());
  if (k == 0) k = 1;
  if (k >= p.s.size()) k = p.s.size() - 1;
  const double d = p.s[k] - p.s[k - 1];
  const double t = d > 0 ? (s - p.s[k - 1]) / d : 0.0;
  x = p.x[k - 1] + (p.x[k] - p.x[k - 1]) * t;
  y = p.y[k - 1] + (p.y[k] - p.y[k - 1]) * t;
}

// Boxes that merely touch count as overlapping, so one free pixel stays between labels: after a
// box ending at 20 the next may start at 22, not at 21.
bool Overlaps(const LabelType& a, const LabelType& b) {
  return a.x1 <= b.x2 + 1 && b.x1 <= a.x2 + 1 && a.y1 <= b.y2 + 1 && b.y1 <= a.y2 + 1;
}

// A pixel of the outline in the box (window coordinates).
bool OnOutline(const LabelType& b, const ViewPortType& w) {
  // Looks at the pixels already on the screen, so the picture must be drawn before labels are
  // placed. Any pixel of colour ClrLn counts, whatever drew it. The box must lie inside the
  // window, which PlaceLabels checks first.
  if (cfg.Border != words::kOn) return false;
  const pc::FrameBuffer& fb = pc::Frame();
  for (int y = b.y1; y <= b.y2; ++y)
    for (int x = b.x1; x <= b.x2; ++x)
      if (fb.pixels[static_cast<std::size_t>(w.y1 + y) * fb.width + (w.x1 + x)] == ClrLn) return true;
  return false;
}

// The label of text at length s of the path, its box covering the upright
// text and the text turned along the line.
LabelType LabelAt(const PathType& p, double s, int level, const std::string& text) {
  LabelType b;
  b.level = level;
  b.text = text;
  const double tw = 8.0 * static_cast<double>(text.size()) + 2, th = 10;
  PointAt(p, s, b.cx, b.cy);
  // The direction is that of the chord between the path points half a label width either side of
  // the centre, which evens out small kinks.
  double ax, ay, bx, by;
  PointAt(p, s - tw / 2, ax, ay);
  PointAt(p, s + tw / 2, bx, by);
  double angle = std::atan2(by - ay, bx - ax);
  // Brings the angle above -90 and up to 90 degrees so that the text does not stand on its head:
  // 135 degrees becomes -45.
  if (angle > kPi / 2) angle -= kPi;
  if (angle <= -kPi / 2) angle += kPi;
  b.angle = angle;
  const double c = std::fabs(std::cos(angle)), sn = std::fabs(std::sin(angle));
  // Half sizes that cover both forms, as the raster painters write the text upright and SvgLabels
  // turns it. Three characters give a width of 26; on a vertical line the upright text needs 13 by
  // 5 and the turned one 5 by 13, so the box takes 13 by 13.
  const double hw = std::max(tw / 2, c * tw / 2 + sn * th / 2), hh = std::max(th / 2, sn * tw / 2 + c * th / 2);
  b.x1 = static_cast<int>(std::floor(b.cx - hw));
  b.x2 = static_cast<int>(std::ceil(b.cx + hw));
  b.y1 = static_cast<int>(std::floor(b.cy - hh));
  b.y2 = static_cast<int>(std::ceil(b.cy + hh));
  return b;
}

// The top left of the upright text's cells.
void TextCorner(const LabelType& b, int& x, int& y) {
  x = static_cast<int>(std::lround(b.cx - 4.0 * static_cast<double>(b.text.size())));
  y = static_cast<int>(std::lround(b.cy - 4.0));
}

}  // namespace

// Goes through the lines in their stored order and keeps the first place that fits, so earlier
// lines win where labels compete. The result is empty unless labels are on and the style is
// isolines.
std::vector<LabelType> PlaceLabels(const IsoLinesType& lines, const ViewPortType& w, const PictureExtrasType& x) {
  std::vector<LabelType> placed;
  if (!x.labels || !IsolineStyle()) return placed;
  const int l = w.x2 - w.x1 + 1, h = w.y2 - w.y1 + 1;
  PathType p;
  for (const IsoLineType& ln : lines.lines) {
    if (ln.count < 2) continue;
    const std::string text = LabelText(lev.LevISO[static_cast<std::size_t>(ln.level)], x.label_format);
    const double tw = 8.0 * static_cast<double>(text.size()) + 2;
    LinePath(lines, ln, p);
    const double length = p.s.back();
    if (length < tw + 8) continue;  // too short to hold its label
    std::vector<double> targets;
    if (length < kLabelSpacing) {
      targets.push_back(length / 2);
    } else {
      // Long lines get a label half a spacing from the start and then one per spacing; shorter
      // ones aim at their middle.
      for (double s = kLabelSpacing / 2; s < length - tw / 2; s += kLabelSpacing) targets.push_back(s);
    }
    for (double target : targets) {
      // Near the target first, then further along either way.
      for (int step = 0; step <= 24; ++step) {
        const int away = (step + 1) / 2;  // 0, 1, 1, 2, 2, ...
        const double off = 6.0 * away * (step % 2 == 0 ? 1 : -1);
        const double s = target + off;
        // Keeps the whole width of the label on the line, so that LabelAt does not have to extend
        // the path past its ends.
        if (s < tw / 2 || s > length - tw / 2) continue;
        const LabelType b = LabelAt(p, s, ln.level, text);
        // Must come before OnOutline, which indexes the frame buffer with these coordinates.
        if (b.x1 < 0 || b.y1 < 0 || b.x2 >= l || b.y2 >= h) continue;
        if (std::any_of(placed.begin(), placed.end(), [&b](const LabelType& o) { return Overlaps(o, b); })) continue;
        if (OnOutline(b, w)) continue;
        placed.push_back(b);
        break;
      }
    }
  }
  return placed;
}

void DrawLabelsOnFrame(const std::vector<LabelType>& labels, const ViewPortType& w) {
  // Label boxes are in window coordinates, so the viewport is moved to the window. On return the
  // text colour is restored, and the viewport is the full screen whatever it was before.
  SetViewPort(w.x1, w.y1, w.x2, w.y2, true);
  const int keep = GetColor();
  for (const LabelType& b : labels) {
    int tx = 0, ty = 0;
    TextCorner(b, tx, ty);
    const int tw = 8 * static_cast<int>(b.text.size());
    // Clears a border of one pixel around the characters, so the isoline does not touch them.
    for (int y = ty - 1; y <= ty + 8; ++y)
      for (int x = tx - 1; x <= tx + tw; ++x) PutPixel(x, y, 0);
    SetColor(LevColor(lev.LevISO[static_cast<std::size_t>(b.level)]));
    OutTextXY(tx, ty, b.text);
  }
  SetColor(keep);
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
}

// --- the RGB picture ---------------------------------------------------------------

namespace {

void PaintToneColours(Canvas& c, BmpMode mode, const PictureExtrasType& x) {
  const ColourType back = Screen(0, mode);
  c.Box(0, 0, c.Width() - 1, c.Height() - 1, back);
  const int nX = grd.nX, nY = grd.nY;
  const auto& F = *grd.F;
  PointType q[4];
  for (int i = 1; i <= nX - 1; ++i)
    for (int j = 1; j <= nY - 1; ++j) {
      const int a = NodeIndex(i, j, nX), d = NodeIndex(i, j + 1, nX);
      // The corners go round the cell; taking them row by row would make a polygon that crosses
      // itself.
      q[0] = NodeAt(a);
      q[1] = NodeAt(a + 1);
      q[2] = NodeAt(d + 1);
      q[3] = NodeAt(d);
      c.Fill(q, 4, CellColour(x, F[static_cast<std::size_t>(CellIndex(i, j, nX))]));
      // A later neighbour's fill may cover a shared edge, but that neighbour then draws the edge
      // again, so borders survive without a second pass.
      if (ctr.CellBorders)
        for (int e = 0; e < 4; ++e) c.Line(q[e].X, q[e].Y, q[(e + 1) % 4].X, q[(e + 1) % 4].Y, back);
    }
}

void PaintOutline(Canvas& c, BmpMode mode) {
  if (cfg.Border != words::kOn) return;
  const int nX = grd.nX, nY = grd.nY;
  const ColourType ink = Screen(ClrLn, mode);
  auto side = [&](int p, int q) {
    const PointType a = NodeAt(p), b = NodeAt(q);
    c.Line(a.X, a.Y, b.X, b.Y, ink);
  };
  // Walks the four sides node by node, so an outline that is not a rectangle is followed as well.
  for (int i = 1; i <= nX - 1; ++i) side(NodeIndex(i, 1, nX), NodeIndex(i + 1, 1, nX));
  for (int j = 1; j <= nY - 1; ++j) side(NodeIndex(nX, j, nX), NodeIndex(nX, j + 1, nX));
  for (int i = 1; i <= nX - 1; ++i) side(NodeIndex(i, nY, nX), NodeIndex(i + 1, nY, nX));
  for (int j = 1; j <= nY - 1; ++j) side(NodeIndex(1, j, nX), NodeIndex(1, j + 1, nX));
}

void PaintIsoColours(Canvas& c, BmpMode mode, const PictureExtrasType& x, const IsoLinesType& lines) {
  c.Box(0, 0, c.Width() - 1, c.Height() - 1, Screen(0, mode));
  const int nX = grd.nX, nY = grd.nY;
  if (cfg.Grd == words::kOn) {
    const ColourType ink = Screen(ClrGrd, mode);
    for (int i = 1; i <= nX; ++i)
      for (int j = 1; j <= nY; ++j) {
        const int a = NodeIndex(i, j, nX);
        const PointType p = NodeAt(a);
        // A node draws just the links to its next neighbours in i and j, so no grid line is drawn
        // twice.
        if (i < nX) {
          const PointType q = NodeAt(a + 1);
          c.Line(p.X, p.Y, q.X, q.Y, ink);
        }
        if (j < nY) {
          const PointType q = NodeAt(a + nX);
          c.Line(p.X, p.Y, q.X, q.Y, ink);
        }
      }
  }
  PaintOutline(c, mode);
  std::vector<LnType> segs;
  for (const IsoLineType& ln : lines.lines) {
    // The buffer is reused; emptying it keeps segments of an earlier line from being painted in
    // this level's colour.
    segs.clear();
    IsoPixelSegments(lines, ln, segs);
    const ColourType ink = LevelColour(x, ln.level, mode);
    for (const LnType& s : segs) c.Line(s.x1, s.y1, s.x2, s.y2, ink);
  }
  // Painted over the isolines, which would otherwise cover the outline where they meet it.
  PaintOutline(c, mode);
}

// Has to follow the isolines, because the box erases the piece of line under the text. It covers
// the same pixels as in DrawLabelsOnFrame.
void PaintLabels(Canvas& c, BmpMode mode, const PictureExtrasType& x, const std::vector<LabelType>& labels) {
  const ColourType back = Screen(0, mode);
  for (const LabelType& b : labels) {
    int tx = 0, ty = 0;
    TextCorner(b, tx, ty);
    c.Box(tx - 1, ty - 1, tx + 8 * static_cast<int>(b.text.size()), ty + 8, back);
    c.Text(tx, ty, b.text, LevelColour(x, b.level, mode));
  }
}

void PaintAxes(Canvas& c, int left, int top, int l, int h, ColourType ink) {
  // The frame lies one pixel outside the picture on all sides and so hides none of it.
  for (int x = left - 1; x <= left + l; ++x) {
    c.Set(x, top - 1, ink);
    c.Set(x, top + h, ink);
  }
  for (int y = top - 1; y <= top + h; ++y) {
    c.Set(left - 1, y, ink);
    c.Set(left + l, y, ink);
  }
  int last = -1000;
  for (const TickType& t : XTicks(l)) {
    const int px = left + static_cast<int>(std::lround(t.pixel));
    for (int k = 1; k <= 4; ++k) c.Set(px, top + h + k, ink);
    const int tx = px - 4 * static_cast<int>(t.text.size());
    // The tick mark stays, but its number is dropped when it would come within 8 pixels of the
    // last one written or leave the canvas. "100" at pixel 200 covers 188 to 212, so the next
    // number must start beyond 220.
    if (tx <= last + 8 || tx < 0 || tx + 8 * static_cast<int>(t.text.size()) > c.Width()) continue;
    c.Text(tx, top + h + 7, t.text, ink);
    last = tx + 8 * static_cast<int>(t.text.size());
  }
  last = -1000;
  for (const TickType& t : YTicks(h)) {
    const int py = top + static_cast<int>(std::lround(t.pixel));
    for (int k = 1; k <= 4; ++k) c.Set(left - 1 - k, py, ink);
    const int tx = left - 8 - 8 * static_cast<int>(t.text.size());
    if (std::abs(py - last) < 12 || tx < 0 || py - 4 < 0 || py + 4 > c.Height()) continue;
    c.Text(tx, py - 4, t.text, ink);
    last = py;
  }
}

void FillPattern(Canvas& c, int x1, int y1, int x2, int y2, int m, ColourType dot, ColourType back) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      c.Set(x, y, (Fpt[static_cast<std::size_t>(m)][y & 7] & (0x80 >> (x & 7))) ? dot : back);
}

void PaintLegend(Canvas& c, int x0, BmpMode mode, const PictureExtrasType& x) {
  const ColourType ink = Screen(ClrLn, mode), back = Screen(0, mode);
  if (IsolineStyle()) {
    c.Text(x0 + 16, 0, " Уровни:"_866, ink);
    for (int i = 1; i <= lev.nISO; ++i)
      c.Text(x0 + 16, 12 * i, LevelItemText(i, lev.LevISO[static_cast<std::size_t>(i)]), LevelColour(x, i, mode));
    return;
  }
  for (int m = 1; m <= 8; ++m) {
    const int r = 42 * (m - 1) + 2;
    if (x.fill && x.continuous) {
      // Runs one gradient through all eight blocks, a row at a time: the first row is 0 and the
      // last, row 335 of 335, is 1.
      for (int y = 0; y < 42; ++y)
        c.Box(x0 + 11, r + y, x0 + 30, r + y, MapColour(x.fill_map, ((m - 1) * 42 + y) / (8.0 * 42 - 1)));
    } else if (x.fill) {
      c.Box(x0 + 11, r, x0 + 30, r + 15, BandColour(x.fill_map, m - 1, 8));
    } else {
      FillPattern(c, x0 + 11, r, x0 + 30, r + 15, m - 1, Screen(11, mode), back);
    }
    c.Text(x0 + 43, r + 8, BandLimitText(lev.Bnd[static_cast<std::size_t>(m - 1)]), ink);
    c.Text(x0 + 43, r + 18, BandLimitText(lev.Bnd[static_cast<std::size_t>(m)]), ink);
  }
}

}  // namespace

MarginsType ExtraMargins(const PictureExtrasType& x) {
  MarginsType m;
  // This assigns all four margins, so the title's height has to be added afterwards; axes and
  // title together give a top of 8 + 18 = 26.
  if (x.axes) m = {kAxisLeft, kAxisTop, kAxisRight, kAxisBottom};
  if (!x.title.empty()) m.top += kTitleHeight;
  return m;
}

std::string ExtrasPng(const ViewPortType& w, BmpMode mode, int scale, const PictureExtrasType& x,
                      const IsoLinesType& lines, const std::vector<LabelType>& labels) {
  Canvas c = Canvas::OfWindow(w, mode);
  // Repaints the window only where a colour map applies to the style. PaintLabels runs just in the
  // isoline case, so without line colours the labels must already be on the frame.
  if (IsolineStyle() && x.line) {
    PaintIsoColours(c, mode, x, lines);
    PaintLabels(c, mode, x, labels);
  } else if (!IsolineStyle() && x.fill) {
    PaintToneColours(c, mode, x);
    PaintOutline(c, mode);
  }
  // The size is taken before framing, since the axes and the title are laid out by the picture
  // itself and not by the widened canvas.
  const int l = c.Width(), h = c.Height();
  const MarginsType m = ExtraMargins(x);
  constexpr int kLegend = 140;
  const int right = m.right + (x.legend ? kLegend : 0);
  const ColourType back = Screen(0, mode), ink = Screen(ClrLn, mode);
  Canvas out = c.Framed(m.left, m.top, right, m.bottom, back);
  if (x.legend) {
    // The legend may be taller than the picture, so the canvas is first extended at the bottom.
    // Five levels need 12 * 6 = 72 rows: the heading and five entries.
    const int need = IsolineStyle() ? 12 * (lev.nISO + 1) : 8 * 42 + 4;
    if (out.Height() < need) out = out.Framed(0, 0, 0, need - out.Height(), back);
    PaintLegend(out, m.left + l + m.right, mode, x);
  }
  if (x.axes) PaintAxes(out, m.left, m.top, l, h, ink);
  if (!x.title.empty()) {
    // Centred over the picture; a title too wide for that starts at the left edge.
    const int tx = m.left + (l - 8 * static_cast<int>(x.title.size())) / 2;
    out.Text(std::max(0, tx), 4, x.title, ink);
  }
  return out.Png(scale);
}

// --- SVG pieces ----------------------------------------------------------------------

std::string CellFill(const PictureExtrasType& x, Single value) {
  return x.fill ? HexColour(CellColour(x, value)) : std::string();
}

std::string LevelStroke(const PictureExtrasType& x, int level) {
  // Empty without a line map, unlike LevelColour, which falls back to the screen colour.
  return x.line ? HexColour(MapColour(x.line_map, LevelFraction(level))) : std::string();
}

namespace {

void PutNum(std::string& s, double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string t = buf;
  while (!t.empty() && t.back() == '0') t.pop_back();
  if (!t.empty() && t.back() == '.') t.pop_back();
  // Small negative values round to "-0.00" and are trimmed to "-0", hence the last step; 12.50
  // becomes 12.5 and 3.00 becomes 3.
  if (t == "-0") t = "0";
  s += t;
}

}  // namespace

void SvgLabels(std::string& s, const std::vector<LabelType>& labels, const std::string& background, BmpMode mode,
               const PictureExtrasType& x) {
  if (labels.empty()) return;
  s += "<g class=\"labels\" font-family=\"monospace\" font-size=\"9\" text-anchor=\"middle\">\n";
  for (const LabelType& b : labels) {
    const double tw = 8.0 * static_cast<double>(b.text.size()) + 2;
    s += "<g class=\"label\" data-level=\"";
    char buf[32];
    // Writes the shortest digits that read back as the same value, independent of the label
    // format. It adds no terminating zero, so the end comes from r.ptr.
    const auto r = std::to_chars(buf, buf + sizeof buf, lev.LevISO[static_cast<std::size_t>(b.level)]);
    s.append(buf, r.ptr);
    s += "\" data-index=\"" + std::to_string(b.level) + "\" data-box=\"" + std::to_string(b.x1) + " " +
         std::to_string(b.y1) + " " + std::to_string(b.x2) + " " + std::to_string(b.y2) + "\" transform=\"translate(";
    // Label positions count from pixel centres and SVG from pixel edges, hence the half. After the
    // move the box and text are centred on the origin, so the rotation turns them about the
    // label's middle.
    PutNum(s, b.cx + 0.5);
    s += ' ';
    PutNum(s, b.cy + 0.5);
    s += ") rotate(";
    PutNum(s, b.angle * 180 / kPi);
    s += ")\"><rect x=\"";
    PutNum(s, -tw / 2);
    s += "\" y=\"-5\" width=\"";
    PutNum(s, tw);
    s += "\" height=\"10\" fill=\"" + background + "\" stroke=\"none\"/><text y=\"3\" fill=\"" +
         HexColour(LevelColour(x, b.level, mode)) + "\" stroke=\"none\">" + XmlText(b.text) + "</text></g>\n";
  }
  s += "</g>\n";
}

void SvgAxes(std::string& s, int l, int h, const std::string& ink, const PictureExtrasType& x) {
  const MarginsType m = ExtraMargins(x);
  s += "<g class=\"axes\" font-family=\"monospace\" font-size=\"9\" fill=\"" + ink + "\" stroke=\"none\">\n";
  if (!x.title.empty())
    s += "<text class=\"title\" x=\"" + std::to_string(m.left + l / 2) + "\" y=\"12\" text-anchor=\"middle\">" +
         XmlText(x.title) + "</text>\n";
  if (x.axes) {
    s += "<rect class=\"frame\" x=\"" + std::to_string(m.left) + "\" y=\"" + std::to_string(m.top) + "\" width=\"" +
         std::to_string(l) + "\" height=\"" + std::to_string(h) + "\" fill=\"none\" stroke=\"" + ink + "\"/>\n";
    // The tick marks are collected while the numbers are written and go out as a single path at
    // the end.
    std::string ticks;
    for (const TickType& t : XTicks(l)) {
      const double px = m.left + t.pixel + 0.5;
      ticks += "M";
      PutNum(ticks, px);
      ticks += " " + std::to_string(m.top + h) + "v4";
      s += "<text class=\"tick-x\" x=\"";
      PutNum(s, px);
      s += "\" y=\"" + std::to_string(m.top + h + 14) + "\" text-anchor=\"middle\">" + t.text + "</text>\n";
    }
    for (const TickType& t : YTicks(h)) {
      const double py = m.top + t.pixel + 0.5;
      ticks += "M" + std::to_string(m.left) + " ";
      PutNum(ticks, py);
      ticks += "h-4";
      s += "<text class=\"tick-y\" x=\"" + std::to_string(m.left - 7) + "\" y=\"";
      PutNum(s, py + 3);
      s += "\" text-anchor=\"end\">" + t.text + "</text>\n";
    }
    s += "<path class=\"ticks\" fill=\"none\" stroke=\"" + ink + "\" d=\"" + ticks + "\"/>\n";
  }
  s += "</g>\n";
}

void SvgColourBar(std::string& s, int x0, const std::string& ink, const PictureExtrasType& x) {
  s += "<g class=\"colour-bar\" font-family=\"monospace\" font-size=\"9\">\n";
  if (x.continuous) {
    s += "<defs><linearGradient id=\"bar\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">";
    // SVG blends linearly between stops, so 17 samples of the map follow its curve closely enough
    // for a bar.
    for (int k = 0; k <= 16; ++k)
      s += "<stop offset=\"" + std::to_string(k / 16.0) + "\" stop-color=\"" +
           HexColour(MapColour(x.fill_map, k / 16.0)) + "\"/>";
    s += "</linearGradient></defs>\n";
    s += "<rect x=\"" + std::to_string(x0 + 11) + "\" y=\"0\" width=\"20\" height=\"" + std::to_string(8 * 42) +
         "\" fill=\"url(#bar)\" stroke=\"" + ink + "\"/>\n";
  }
  // Writes the upper edge's limit for each band of 42 units; the ninth limit, Bnd[8], follows the
  // loop. Low values are at the top, in the gradient as in the bands. The fill map must be loaded,
  // as x.fill is not looked at here.
  for (int m = 1; m <= 8; ++m) {
    const int r = 42 * (m - 1);
    if (!x.continuous)
      s += "<rect class=\"band\" data-band=\"" + std::to_string(m) + "\" x=\"" + std::to_string(x0 + 11) + "\" y=\"" +
           std::to_string(r) + "\" width=\"20\" height=\"42\" fill=\"" + HexColour(BandColour(x.fill_map, m - 1, 8)) +
           "\" stroke=\"" + ink + "\"/>\n";
    s += "<text class=\"limit\" x=\"" + std::to_string(x0 + 36) + "\" y=\"" + std::to_string(r + 7) + "\" fill=\"" +
         ink + "\">" + XmlText(BandLimitText(lev.Bnd[static_cast<std::size_t>(m - 1)])) + "</text>\n";
  }
  s += "<text class=\"limit\" x=\"" + std::to_string(x0 + 36) + "\" y=\"" + std::to_string(8 * 42) + "\" fill=\"" +
       ink + "\">" + XmlText(BandLimitText(lev.Bnd[8])) + "</text>\n";
  s += "</g>\n";
}

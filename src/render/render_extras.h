// What zerk render draws beyond the screen's picture: tone cells without
// their outlines, colour maps for the tone bands (or cell values) and the
// isolines, a colour bar, level labels along the isolines, axes in the
// grid's coordinates and a title. The picture on the screen stays the
// program's; these are painted over it for the outputs that ask for them.
#pragma once

#include <string>
#include <vector>

#include "contour/isojoin.h"
#include "pc/graph.h"
#include "render/canvas.h"
#include "render/colour_map.h"
#include "render/options.h"

struct PictureExtrasType {
  bool fill = false;  // tone bands in colours of fill_map
  ColourMapType fill_map;
  bool continuous = false;  // each cell by its value instead
  bool line = false;        // isolines in colours of line_map by level
  ColourMapType line_map;
  bool labels = false;
  std::string label_format;  // printf form of one number; empty: the legend's short form
  bool axes = false;
  std::string title;  // CP866
  bool legend = false;
};

// The first problem of the options above as one sentence; empty if none.
std::string CheckExtraOptions(const RenderOptions& o);
// The options read (colour maps loaded); throws RenderFailure.
PictureExtrasType ReadExtras(const RenderOptions& o);
// The PNG needs the RGB picture rather than the frame's palette one.
bool WantsCanvas(const PictureExtrasType& x);

// A level label: its text, its box in window pixels (the text's 8x8 cells
// upright, a pixel of room around them), its centre on the line and the
// line's direction there (radians, upright: -pi/2..pi/2).
struct LabelType {
  int level = 0;  // number in the level table
  std::string text;
  double cx = 0, cy = 0, angle = 0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
// Labels along the joined lines of the picture in w: one on every line
// long enough, again every kLabelSpacing pixels of length, none over
// another or over the outline, all inside the window.
std::vector<LabelType> PlaceLabels(const IsoLinesType& lines, const ViewPortType& w, const PictureExtrasType& x);
inline constexpr double kLabelSpacing = 300;
// The level's text in the label form.
std::string LabelText(double level, const std::string& format);
// The labels cut into the frame's picture in w: box cleared, text in the
// line's colour.
void DrawLabelsOnFrame(const std::vector<LabelType>& labels, const ViewPortType& w);

// The PNG of the picture in w repainted with the colours asked for, its
// labels, legend, axes and title.
std::string ExtrasPng(const ViewPortType& w, BmpMode mode, int scale, const PictureExtrasType& x,
                      const IsoLinesType& lines, const std::vector<LabelType>& labels);

// SVG pieces: the fill of tone cell band/value, the stroke of level l
// (empty: the program's own colours).
std::string CellFill(const PictureExtrasType& x, Single value);
std::string LevelStroke(const PictureExtrasType& x, int level);
// Margins around the picture for axes and title: left, top, right, bottom.
struct MarginsType {
  int left = 0, top = 0, right = 0, bottom = 0;
};
MarginsType ExtraMargins(const PictureExtrasType& x);
// The labels as SVG text, rotated along their lines, on a cut of the
// background colour.
void SvgLabels(std::string& s, const std::vector<LabelType>& labels, const std::string& background, BmpMode mode,
               const PictureExtrasType& x);
// The axes' frame, ticks and numbers and the title, around a picture
// window of l by h pixels placed at the margins.
void SvgAxes(std::string& s, int l, int h, const std::string& ink, const PictureExtrasType& x);
// The colour bar at x0 for a colour tone picture.
void SvgColourBar(std::string& s, int x0, const std::string& ink, const PictureExtrasType& x);

// An RGB picture for the colour outputs of zerk render: the picture window
// taken from the frame, painted on with the screen's own line and fill
// rules and the program's 8x8 font, grown by margins for axes, a title or
// a colour bar, and written as a PNG.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "graphics_toolkit/bmp.h"
#include "pc/graph.h"
#include "render/colour_map.h"

class Canvas {
 public:
  Canvas(int width, int height, ColourType background);
  // The window w of the frame in the colours of mode.
  static Canvas OfWindow(const ViewPortType& w, BmpMode mode);

  int Width() const { return w_; }
  int Height() const { return h_; }
  ColourType Get(int x, int y) const { return px_[Index(x, y)]; }
  void Set(int x, int y, ColourType c) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[Index(x, y)] = c;
  }
  // Endpoints inclusive, the pixels of the screen's Line.
  void Line(int x1, int y1, int x2, int y2, ColourType c);
  // The inside of a polygon as the screen fills it (FillPolyInside).
  void Fill(const PointType* pts, int n, ColourType c);
  void Box(int x1, int y1, int x2, int y2, ColourType c);
  // CP866 text in the 8x8 font, its cell's top left at (x, y).
  void Text(int x, int y, std::string_view text, ColourType c);
  // This picture inside margins of the background colour.
  Canvas Framed(int left, int top, int right, int bottom, ColourType background) const;
  // As a PNG, each pixel scale by scale.
  std::string Png(int scale) const;

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x);
  }
  int w_, h_;
  std::vector<ColourType> px_;
};

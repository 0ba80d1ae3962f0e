/*
 * Keeps an RGB picture as one row-major vector of pixels. A picture starts as a plain background
 * or as a window of the frame translated through a colour table, and is then painted on. Line and
 * Text paint through Set, which drops points outside, while Fill and Box clamp their loops first
 * and write the pixels directly. Framed copies the result into a larger canvas, and Png feeds it
 * to the encoder row by row.
 */
#include "render/canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "pc/fonts.h"
#include "render/picture.h"
#include "render/png_encode.h"

Canvas::Canvas(int width, int height, ColourType background)
    : w_(std::max(width, 0)),
      h_(std::max(height, 0)),
      px_(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_), background) {}

// The window's corners are inclusive, so x1 = 10 and x2 = 19 give a width of 10. The window must
// lie inside the frame, because the frame's pixels are read without a bounds check.
Canvas Canvas::OfWindow(const ViewPortType& w, BmpMode mode) {
  std::array<ColourType, 256> lut;
  for (int c = 0; c < 256; ++c) {
    const Rgb8 v = PictureColour(c, mode);
    lut[static_cast<std::size_t>(c)] = {v.r, v.g, v.b};
  }
  Canvas out(w.x2 - w.x1 + 1, w.y2 - w.y1 + 1, lut[0]);
  const pc::FrameBuffer& fb = pc::Frame();
  for (int y = 0; y < out.h_; ++y)
    for (int x = 0; x < out.w_; ++x)
      out.px_[out.Index(x, y)] = lut[fb.pixels[static_cast<std::size_t>(w.y1 + y) * fb.width + (w.x1 + x)]];
  return out;
}

void Canvas::Line(int x1, int y1, int x2, int y2, ColourType c) {
  // The screen's rule: from the lower end along the longer direction.
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  // Swapping the ends makes the pixels independent of the order in which they are given.
  if (dx >= dy ? x1 > x2 : y1 > y2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
  int x = x1, y = y1;
  if (dx >= dy) {
    // err decides when to step sideways. For (0,0) to (4,2) it starts at 0 and the pixels are
    // (0,0), (1,0), (2,1), (3,1), (4,2).
    int err = 2 * dy - dx;
    for (int i = 0; i <= dx; ++i, x += sx) {
      Set(x, y, c);
      if (err > 0) {
        y += sy;
        err -= 2 * dx;
      }
      err += 2 * dy;
    }
  } else {
    int err = 2 * dx - dy;
    for (int i = 0; i <= dy; ++i, y += sy) {
      Set(x, y, c);
      if (err > 0) {
        x += sx;
        err -= 2 * dy;
      }
      err += 2 * dx;
    }
  }
}

void Canvas::Fill(const PointType* pts, int n, ColourType c) {
  if (n < 2) return;
  int ymin = pts[0].Y, ymax = pts[0].Y;
  for (int i = 1; i < n; ++i) {
    ymin = std::min<int>(ymin, pts[i].Y);
    ymax = std::max<int>(ymax, pts[i].Y);
  }
  ymin = std::max(ymin, 0);
  ymax = std::min(ymax, h_ - 1);
  std::array<double, 16> xs{};
  for (int y = ymin; y <= ymax; ++y) {
    int k = 0;
    for (int i = 0; i < n && k < 16; ++i) {
      const PointType& a = pts[i];
      const PointType& b = pts[(i + 1) % n];
      // A level edge has no single crossing, and its zero height would be a divisor below.
      if (a.Y == b.Y) continue;
      const int lo = std::min<int>(a.Y, b.Y), hi = std::max<int>(a.Y, b.Y);
      // The lower end is left out, so a corner where one edge continues another counts once and
      // the crossings still pair up.
      if (y < lo || y >= hi) continue;
      xs[k++] = a.X + static_cast<double>(y - a.Y) * (b.X - a.X) / (b.Y - a.Y);
    }
    std::sort(xs.begin(), xs.begin() + k);
    // Sorted crossings are taken in pairs, the inside lying between them. Triangle (0,0), (4,0),
    // (0,4) crosses row 2 at 0 and 2, which paints pixels 0 to 2.
    for (int s = 0; s + 1 < k; s += 2) {
      const int xa = std::max(0, static_cast<int>(std::lround(xs[s])));
      const int xb = std::min(w_ - 1, static_cast<int>(std::lround(xs[s + 1])));
      for (int x = xa; x <= xb; ++x) px_[Index(x, y)] = c;
    }
  }
}

void Canvas::Box(int x1, int y1, int x2, int y2, ColourType c) {
  for (int y = std::max(y1, 0); y <= std::min(y2, h_ - 1); ++y)
    for (int x = std::max(x1, 0); x <= std::min(x2, w_ - 1); ++x) px_[Index(x, y)] = c;
}

void Canvas::Text(int x, int y, std::string_view text, ColourType c) {
  for (std::size_t k = 0; k < text.size(); ++k) {
    // Without the unsigned cast, codes above 127 could become negative indices.
    const auto& glyph = pc::kFont8x8[static_cast<unsigned char>(text[k])];
    const int cx = x + 8 * static_cast<int>(k);
    for (int r = 0; r < 8; ++r)
      for (int b = 0; b < 8; ++b)
        if (glyph[r] & (0x80 >> b)) Set(cx + b, y + r, c);
  }
}

Canvas Canvas::Framed(int left, int top, int right, int bottom, ColourType background) const {
  Canvas out(w_ + left + right, h_ + top + bottom, background);
  for (int y = 0; y < h_; ++y) std::copy_n(&px_[Index(0, y)], w_, &out.px_[out.Index(left, y + top)]);
  return out;
}

std::string Canvas::Png(int scale) const {
  PngSpec spec;
  spec.width = w_ * scale;
  spec.height = h_ * scale;
  spec.rgb = true;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(spec.width) * 3);
  return EncodePng(spec, [&](int y) {
    // Only the first of each scale rows is built, the others reuse the buffer. This needs rows
    // requested in ascending order and a scale of at least 1.
    if (y % scale != 0) return row.data();
    std::size_t at = 0;
    for (int x = 0; x < w_; ++x) {
      const ColourType& c = px_[Index(x, y / scale)];
      for (int k = 0; k < scale; ++k) {
        row[at++] = c.r;
        row[at++] = c.g;
        row[at++] = c.b;
      }
    }
    return row.data();
  });
}

#include "front/cell_choice.h"

#include <algorithm>

namespace front {

namespace {

// Braille dot bits by dot column and row.
constexpr std::uint8_t kDotBit[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};

// Colour counts of a pixel block, kept small: a cell holds few colours.
struct Histogram {
  int count[256] = {};
  std::uint8_t seen[256] = {};
  int kinds = 0;

  void Add(std::uint8_t c) {
    if (count[c]++ == 0) seen[kinds++] = c;
  }
  // The most frequent colour, skipping colour 0 when asked; -1 if none.
  int Top(bool skip_zero) const {
    int best = -1;
    for (int i = 0; i < kinds; ++i) {
      std::uint8_t c = seen[i];
      if (skip_zero && c == 0) continue;
      if (best < 0 || count[c] > count[best] || (count[c] == count[best] && c < best)) best = c;
    }
    return best;
  }
  // The colour present here that is rarest on the whole picture, skipping
  // colour 0; ties go to the one of more pixels here, then the lower.
  int Rarest(const ColourCounts& whole) const {
    int best = -1;
    for (int i = 0; i < kinds; ++i) {
      std::uint8_t c = seen[i];
      if (c == 0) continue;
      if (best < 0 || whole[c] < whole[best] ||
          (whole[c] == whole[best] && (count[c] > count[best] || (count[c] == count[best] && c < best))))
        best = c;
    }
    return best;
  }
  void Clear() {
    for (int i = 0; i < kinds; ++i) count[seen[i]] = 0;
    kinds = 0;
  }
};

// The usual colour of rows [y0, y1) x columns [x0, x1), and whether it
// holds at least three quarters of them.
struct Part {
  int colour = 0;
  bool uniform = false;
};
Part PartOf(const std::uint8_t* px, int stride, int x0, int x1, int y0, int y1, Histogram& h) {
  h.Clear();
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) h.Add(px[y * stride + x]);
  Part p;
  p.colour = std::max(h.Top(false), 0);
  int n = (x1 - x0) * (y1 - y0);
  p.uniform = n > 0 && 4 * h.count[p.colour] >= 3 * n;
  return p;
}

}  // namespace

CellLook ChooseCell(const std::uint8_t* px, int stride, int w, int h, const ColourCounts* counts) {
  CellLook look;
  if (px == nullptr || w <= 0 || h <= 0) return look;
  // Most cells are empty or hold one colour: one pass without counting
  // colours, and a count only for cells of several.
  std::uint8_t dots = 0, first = 0;
  bool mixed = false;
  int total = 0, ink = 0;
  for (int dc = 0; dc < 2; ++dc) {
    int x0 = dc * w / 2, x1 = std::max(x0 + 1, (dc + 1) * w / 2);
    for (int dr = 0; dr < 4; ++dr) {
      int y0 = dr * h / 4, y1 = std::max(y0 + 1, (dr + 1) * h / 4);
      total += (x1 - x0) * (y1 - y0);
      int lit = 0;
      // Without branches: the pixels of a picture are hard to predict.
      for (int y = y0; y < y1; ++y) {
        const std::uint8_t* row = px + y * stride;
        for (int x = x0; x < x1; ++x) {
          const std::uint8_t c = row[x];
          lit += c != 0;
          first = first != 0 ? first : c;
          mixed |= (c != 0) & (c != first);
        }
      }
      if (lit > 0) dots |= kDotBit[dc][dr];
      ink += lit;
    }
  }
  if (ink == 0) return look;
  thread_local Histogram hist;
  int line = first;
  if (mixed) {
    hist.Clear();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) hist.Add(px[y * stride + x]);
    line = hist.Top(true);
  }
  look.fg = static_cast<std::uint8_t>(line);
  if (2 * ink < total) {
    if (mixed && counts != nullptr) look.fg = static_cast<std::uint8_t>(hist.Rarest(*counts));
    look.glyph = static_cast<char32_t>(0x2800 + dots);
    return look;
  }
  // Mostly filled: an edge between two colours shows as a half block.
  const int cut_y = std::max(1, h / 2), cut_x = std::max(1, w / 2);
  if (h >= 2) {
    Part top = PartOf(px, stride, 0, w, 0, cut_y, hist), bottom = PartOf(px, stride, 0, w, cut_y, h, hist);
    if (top.uniform && bottom.uniform && top.colour != bottom.colour) {
      look.glyph = U'\u2580';
      look.fg = static_cast<std::uint8_t>(top.colour);
      look.bg = static_cast<std::uint8_t>(bottom.colour);
      return look;
    }
  }
  if (w >= 2) {
    Part left = PartOf(px, stride, 0, cut_x, 0, h, hist), right = PartOf(px, stride, cut_x, w, 0, h, hist);
    if (left.uniform && right.uniform && left.colour != right.colour) {
      look.glyph = U'\u258C';
      look.fg = static_cast<std::uint8_t>(left.colour);
      look.bg = static_cast<std::uint8_t>(right.colour);
      return look;
    }
  }
  // A fill: as dense as the pixels.
  if (8 * ink >= 7 * total) {
    look.glyph = U'\u2588';
  } else if (4 * ink >= 3 * total) {
    look.glyph = U'\u2593';
  } else {
    look.glyph = U'\u2592';
  }
  return look;
}

}  // namespace front

#include "front/text_layout.h"

#include <algorithm>

namespace front {

namespace {

// Characters side by side on one pixel row.
struct Run {
  int x = 0, y = 0;
  std::vector<const pc::ScreenChar*> chars;
  int Length() const { return static_cast<int>(chars.size()); }
};
// The runs of one pixel row: they stay together.
struct Group {
  int y = 0;
  std::vector<Run> runs;
  bool line = false;  // nothing but texts on its pixel rows
};

std::vector<Group> GroupTexts(const std::vector<pc::ScreenChar>& texts) {
  std::vector<Group> groups;
  for (const pc::ScreenChar& c : texts) {
    if (groups.empty() || groups.back().y != c.y) groups.push_back(Group{c.y, {}});
    auto& runs = groups.back().runs;
    if (runs.empty() || runs.back().x + 8 * runs.back().Length() != c.x) runs.push_back(Run{c.x, c.y, {}});
    runs.back().chars.push_back(&c);
  }
  return groups;
}

class Cells {
 public:
  Cells(int cols, int rows) : cols_(cols), rows_(rows), used_(static_cast<std::size_t>(cols) * rows, false) {}
  bool Free(int row, int col, int len) const {
    if (row < 0 || row >= rows_ || col < 0 || col + len > cols_) return false;
    for (int i = 0; i < len; ++i)
      if (used_[static_cast<std::size_t>(row) * cols_ + col + i]) return false;
    return true;
  }
  void Take(int row, int col, int len) {
    for (int i = 0; i < len; ++i) used_[static_cast<std::size_t>(row) * cols_ + col + i] = true;
  }

 private:
  int cols_, rows_;
  std::vector<bool> used_;
};

int ColOf(int x, const GraphicsLayout& lay, int screen_w) {
  return lay.pic_col + static_cast<int>(static_cast<long long>(x) * lay.dots_w / (2LL * screen_w));
}

void Put(const Run& run, int row, int col, std::vector<PlacedChar>& out) {
  for (int i = 0; i < run.Length(); ++i) {
    const pc::ScreenChar& c = *run.chars[static_cast<std::size_t>(i)];
    out.push_back(PlacedChar{row, col + i, c.code, c.colour, c.back});
  }
}

// Rows below the picture: each pixel row's texts whole, at their columns of
// the 80-column screen when they fit (under the picture's left edge as far
// as the terminal allows), several short ones side by side.
class MovedRows {
 public:
  MovedRows(int cols, int first_row, int indent) : cols_(cols), first_row_(first_row), indent_(indent) {}
  int Rows() const { return line_ + (used_ > 0 ? 1 : 0); }

  void Add(const Group& g, std::vector<PlacedChar>& out) {
    int native_end = 0, packed = -1;
    for (const Run& r : g.runs) {
      native_end = std::max(native_end, r.x / 8) + r.Length();
      packed += r.Length() + 1;
    }
    if (used_ > 0 && used_ + 2 + packed <= cols_) {
      PutPacked(g, used_ + 2, out);
      return;
    }
    if (used_ > 0) NewLine();
    if (native_end <= cols_) {
      int col = std::max(0, std::min(indent_, cols_ - native_end));
      const int shift = col;
      for (const Run& r : g.runs) {
        col = std::max(col, shift + r.x / 8);
        Put(r, first_row_ + line_, col, out);
        col += r.Length();
      }
      used_ = std::max(col, 1);
      return;
    }
    PutPacked(g, 0, out);
  }

 private:
  void NewLine() {
    ++line_;
    used_ = 0;
  }
  // Runs one blank apart; a row too long for the terminal goes on in the
  // next row.
  void PutPacked(const Group& g, int col, std::vector<PlacedChar>& out) {
    used_ = col;
    for (const Run& r : g.runs) {
      if (used_ > 0 && used_ + r.Length() > cols_) NewLine();
      for (const pc::ScreenChar* c : r.chars) {
        if (used_ >= cols_) NewLine();
        out.push_back(PlacedChar{first_row_ + line_, used_++, c->code, c->colour, c->back});
      }
      if (used_ < cols_) ++used_;
    }
  }

  int cols_, first_row_, indent_;
  int line_ = 0, used_ = 0;
};

// Which terminal cells show which pixels of the picture, as the picture's
// cells are drawn from them.
struct CellPixels {
  int screen_w, screen_h;
  const GraphicsLayout& lay;

  static int Edge(int dot, int size, int dots) {
    return std::min(size, static_cast<int>(static_cast<long long>(dot) * size / dots));
  }
  // Whether the cells of the row from col on, len of them, show anything
  // of the picture.
  bool ShowInk(const std::uint8_t* picture, int row, int col, int len) const {
    const int pic_cols = (lay.dots_w + 1) / 2, pic_rows = (lay.dots_h + 3) / 4;
    const int cy = row - lay.pic_row, c0 = std::max(col - lay.pic_col, 0),
              c1 = std::min(col + len - lay.pic_col, pic_cols);
    if (cy < 0 || cy >= pic_rows || c0 >= c1) return false;
    const int y0 = std::min(Edge(4 * cy, screen_h, lay.dots_h), screen_h - 1);
    const int y1 = std::max(y0 + 1, Edge(4 * cy + 4, screen_h, lay.dots_h));
    const int x0 = std::min(Edge(2 * c0, screen_w, lay.dots_w), screen_w - 1);
    const int x1 = std::max(x0 + 1, Edge(2 * c1, screen_w, lay.dots_w));
    for (int y = y0; y < y1; ++y) {
      const std::uint8_t* p = picture + static_cast<std::size_t>(y) * screen_w;
      if (std::any_of(p + x0, p + x1, [](std::uint8_t v) { return v != 0; })) return true;
    }
    return false;
  }
};

// Marks the groups whose pixel rows hold nothing of the picture.
void MarkLines(std::vector<Group>& groups, const std::uint8_t* picture, int screen_w, int screen_h) {
  if (picture == nullptr) return;
  // Only the pixel rows of the texts are looked at.
  auto ink = [&](int y) {
    const std::uint8_t* p = picture + static_cast<std::size_t>(y) * screen_w;
    return std::any_of(p, p + screen_w, [](std::uint8_t v) { return v != 0; });
  };
  for (Group& g : groups) {
    g.line = true;
    for (int y = std::max(g.y, 0); y < std::min(g.y + 8, screen_h) && g.line; ++y) g.line = !ink(y);
  }
}

}  // namespace

GraphicsLayout LayOutGraphics(int screen_w, int screen_h, int cols, int rows, const std::vector<pc::ScreenChar>& texts,
                              const std::uint8_t* picture, int min_rows) {
  GraphicsLayout best;
  if (screen_w <= 0 || screen_h <= 0 || cols <= 0 || rows <= 0) return best;
  std::vector<Group> groups = GroupTexts(texts);
  MarkLines(groups, picture, screen_w, screen_h);
  // Moved rows take room from the picture, which may move more rows:
  // grow the room a row at a time until it suffices, up to half the
  // terminal.
  const int most = rows / 2;
  for (int reserve = std::clamp(min_rows, 0, most);; ++reserve) {
    GraphicsLayout lay;
    const int avail = rows - reserve;
    FitPicture(screen_w, screen_h, 2 * cols, 4 * avail, lay.dots_w, lay.dots_h);
    const int pic_cols = (lay.dots_w + 1) / 2, pic_rows = (lay.dots_h + 3) / 4;
    lay.pic_col = (cols - pic_cols) / 2;
    lay.pic_row = (avail - pic_rows) / 2;
    const CellPixels cell_pixels{screen_w, screen_h, lay};
    Cells cells(cols, avail);
    std::vector<const Group*> moved;
    for (const Group& g : groups) {
      const int row = lay.pic_row + static_cast<int>(static_cast<long long>(g.y) * lay.dots_h / (4LL * screen_h));
      // Rows of text closer than the terminal's rows (a list) step down;
      // a text line stands at its place or goes below, so that the rows
      // below the picture do not change with the lines shown. Once a row
      // has moved, the rows after it move too: the reading order stays.
      bool placed = false;
      const int steps = g.line ? 1 : avail;
      for (int shift = 0; moved.empty() && shift < steps && row + shift < avail && !placed; ++shift) {
        bool fits = true;
        int end = 0;  // the runs must not run into each other either
        for (const Run& r : g.runs) {
          const int col = ColOf(r.x, lay, screen_w);
          fits = fits && col >= end && cells.Free(row + shift, col, r.Length()) &&
                 !(g.line && cell_pixels.ShowInk(picture, row + shift, col, r.Length()));
          end = col + r.Length();
        }
        if (!fits) continue;
        for (const Run& r : g.runs) {
          int col = ColOf(r.x, lay, screen_w);
          cells.Take(row + shift, col, r.Length());
          Put(r, row + shift, col, lay.chars);
        }
        placed = true;
      }
      if (!placed) moved.push_back(&g);
    }
    MovedRows below(cols, avail, lay.pic_col), lines(cols, avail, lay.pic_col);
    std::vector<PlacedChar> unused;
    for (const Group* g : moved) {
      below.Add(*g, lay.chars);
      if (g->line) lines.Add(*g, unused);
    }
    const int need = below.Rows();
    lay.text_rows = reserve;
    lay.line_rows = lines.Rows();
    if (need <= reserve || reserve >= most) {
      // Whatever would run off the terminal is left out.
      std::erase_if(lay.chars, [rows](const PlacedChar& p) { return p.row >= rows; });
      return lay;
    }
  }
}

std::vector<pc::ScreenChar> WithCursors(const pc::FrameBuffer& fb, const std::vector<pc::ScreenChar>& texts) {
  std::vector<pc::ScreenChar> out;
  out.reserve(texts.size() + 4);
  auto solid = [&fb](int x, int y, std::uint8_t& colour) {
    if (x < 0 || y < 0 || x + 8 > fb.width || y + 8 > fb.height) return false;
    colour = fb.pixels[static_cast<std::size_t>(y) * fb.width + x];
    if (colour == 0) return false;
    for (int r = 0; r < 8; ++r)
      for (int b = 0; b < 8; ++b)
        if (fb.pixels[static_cast<std::size_t>(y + r) * fb.width + x + b] != colour) return false;
    return true;
  };
  if (fb.pixels.size() != static_cast<std::size_t>(fb.width) * fb.height) return texts;
  // An input field stands up to three cells after its prompt; an empty one
  // shows nothing but its cursor.
  constexpr int kFieldGap = 3;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const pc::ScreenChar& c = texts[i];
    out.push_back(c);
    const bool row_goes_on = i + 1 < texts.size() && texts[i + 1].y == c.y;
    const int next_x = row_goes_on ? texts[i + 1].x : fb.width;
    std::uint8_t colour = 0;
    for (int x = c.x + 8; x <= c.x + 8 * (kFieldGap + 1) && x + 8 <= next_x; x += 8) {
      if (solid(x, c.y, colour)) {
        out.push_back(pc::ScreenChar{x, c.y, ' ', colour, colour});
        break;
      }
    }
  }
  return out;
}

void FitPicture(int w, int h, int box_w, int box_h, int& out_w, int& out_h) {
  out_w = out_h = 0;
  if (w <= 0 || h <= 0 || box_w <= 0 || box_h <= 0) return;
  int k = std::min(box_w / w, box_h / h);
  if (k >= 1) {
    out_w = w * k;
    out_h = h * k;
    return;
  }
  // Shrink: the tighter side decides.
  if (static_cast<long long>(box_w) * h <= static_cast<long long>(box_h) * w) {
    out_w = box_w;
    out_h = std::max(1, static_cast<int>(static_cast<long long>(h) * box_w / w));
  } else {
    out_h = box_h;
    out_w = std::max(1, static_cast<int>(static_cast<long long>(w) * box_h / h));
  }
}

}  // namespace front

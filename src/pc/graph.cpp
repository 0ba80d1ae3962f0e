#include "pc/graph.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "core/state_reset.h"
#include "dos/dos.h"
#include "pc/fonts.h"
#include "pc/machine.h"

namespace {

constexpr int kUserDriverSlots = 10;
constexpr ShortInt kEgaPalette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

PaletteType DefaultPalette() {
  PaletteType p;
  p.Size = 16;
  std::copy(std::begin(kEgaPalette), std::end(kEgaPalette), p.Colors);
  return p;
}

struct GraphState {
  bool active = false;
  Integer result = grOk;
  pc::FrameBuffer fb;
  // The viewport as set, its origin and its visible part (the clip
  // rectangle, inside the screen).
  ViewPortType vp{0, 0, -1, -1, true};
  int ox = 0, oy = 0;
  int vx1 = 0, vy1 = 0, vx2 = -1, vy2 = -1;
  int color = 15, bk = 0;
  int fill_style = SolidFill, fill_color = 15;
  FillPatternType pattern{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  PaletteType palette = DefaultPalette();
  std::vector<std::string> user_drivers;  // installed names, upper case, in order
  std::array<std::uint8_t, 768> saved_dac{};
  bool dac_saved = false;
  unsigned pixel_count = 0;
  // The characters drawn by OutTextXY, by cell position (y, x), each with
  // the pixels its cell had right after it was drawn.
  struct TextMemo {
    pc::ScreenChar ch;
    std::array<std::uint8_t, 64> cell{};
  };
  std::map<std::pair<int, int>, TextMemo> texts;
  std::vector<pc::ScreenChar> live_texts;
  std::vector<double> scan_xs;  // FillPoly's crossings of one row (kept for its storage)
  // The characters wholly inside the blocks GetImage took lately, at their
  // places in the block, by the block's bytes: a block put back elsewhere
  // (a text moved as a bitmap) still holds them.
  struct TakenTexts {
    std::uint64_t hash = 0;
    std::vector<pc::ScreenChar> chars;
  };
  std::vector<TakenTexts> taken;
};

GraphState g;

void Fail(Integer code) { g.result = code; }

void Touch() { pc::FE().Touched(); }

std::uint8_t Mask(int c) { return static_cast<std::uint8_t>(c & (g.fb.colours - 1)); }

bool Inside(int x, int y) { return x >= g.vx1 && x <= g.vx2 && y >= g.vy1 && y <= g.vy2; }

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The known installed drivers keep fixed numbers; others follow them.
Integer UserDriverNumber(const std::string& name, std::size_t slot) {
  if (name == "SVGA256") return kDrvSVGA256;
  if (name == "VESA16") return kDrvVESA16;
  return static_cast<Integer>(kDrvVESA16 + 1 + slot);
}

// Driver file and table name of a driver number; false when unknown.
bool DriverFile(Integer driver, std::string& file, std::string& name) {
  if (driver == kDrvEGA || driver == kDrvVGA) {
    file = "egavga.bgi";
    name = driver == kDrvEGA ? "EGA" : "VGA";
    return true;
  }
  for (std::size_t k = 0; k < g.user_drivers.size(); ++k) {
    if (UserDriverNumber(g.user_drivers[k], k) == driver) {
      name = g.user_drivers[k];
      file = Lower(name) + ".bgi";
      return true;
    }
  }
  return false;
}

bool ReadWhole(const std::string& host, std::string& out) {
  std::ifstream in(host, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The 64 colours of the EGA (bits rgbRGB), as the BIOS loads them into the
// first colour registers when it sets a 16-colour mode.
void LoadEgaDac() {
  auto& dac = pc::M().dac;
  for (int e = 0; e < 64; ++e) {
    dac[e * 3] = static_cast<std::uint8_t>(42 * ((e >> 2) & 1) + 21 * ((e >> 5) & 1));
    dac[e * 3 + 1] = static_cast<std::uint8_t>(42 * ((e >> 1) & 1) + 21 * ((e >> 4) & 1));
    dac[e * 3 + 2] = static_cast<std::uint8_t>(42 * (e & 1) + 21 * ((e >> 3) & 1));
  }
}

void RestoreDac() {
  if (!g.dac_saved) return;
  pc::M().dac = g.saved_dac;
  g.dac_saved = false;
}

std::uint8_t Expand6(std::uint8_t v) { return static_cast<std::uint8_t>((v << 2) | (v >> 4)); }

// Fills screen row y from xa to xb (screen pixels) in the fill, clipped.
void FillSpan(int y, int xa, int xb) {
  if (y < g.vy1 || y > g.vy2) return;
  xa = std::max(xa, g.vx1);
  xb = std::min(xb, g.vx2);
  if (xa > xb) return;
  std::uint8_t* row = &g.fb.pixels[static_cast<std::size_t>(y) * g.fb.width];
  if (g.fill_style == SolidFill) {
    std::memset(row + xa, Mask(g.fill_color), static_cast<std::size_t>(xb - xa + 1));
    return;
  }
  if (g.fill_style == EmptyFill) {
    std::memset(row + xa, 0, static_cast<std::size_t>(xb - xa + 1));
    return;
  }
  // The pattern is aligned to the screen, so neighbouring fills join up.
  const std::uint8_t bits = g.pattern[y & 7];
  const std::uint8_t c = Mask(g.fill_color);
  for (int x = xa; x <= xb; ++x) row[x] = (bits & (0x80 >> (x & 7))) ? c : 0;
}

// Bresenham between screen pixels, endpoints inclusive, clipped to the
// viewport. The pixels do not depend on the direction: x-major lines run
// left to right, y-major lines top to bottom.
void LineAbs(int x1, int y1, int x2, int y2, std::uint8_t c) {
  int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  if (dx >= dy ? x1 > x2 : y1 > y2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  if (std::max(x1, x2) < g.vx1 || std::min(x1, x2) > g.vx2 || std::max(y1, y2) < g.vy1 || std::min(y1, y2) > g.vy2)
    return;
  const int w = g.fb.width;
  const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
  const bool inside = Inside(x1, y1) && Inside(x2, y2);
  if (inside) {
    std::uint8_t* p = &g.fb.pixels[static_cast<std::size_t>(y1) * w + x1];
    const long step_y = static_cast<long>(sy) * w;
    if (dx >= dy) {
      int err = 2 * dy - dx;
      for (int i = 0; i <= dx; ++i) {
        *p = c;
        if (err > 0) {
          p += step_y;
          err -= 2 * dx;
        }
        err += 2 * dy;
        p += sx;
      }
    } else {
      int err = 2 * dx - dy;
      for (int i = 0; i <= dy; ++i) {
        *p = c;
        if (err > 0) {
          p += sx;
          err -= 2 * dy;
        }
        err += 2 * dx;
        p += step_y;
      }
    }
    return;
  }
  int x = x1, y = y1;
  std::uint8_t* px = g.fb.pixels.data();
  if (dx >= dy) {
    int err = 2 * dy - dx;
    for (int i = 0; i <= dx; ++i) {
      if (Inside(x, y)) px[static_cast<std::size_t>(y) * w + x] = c;
      if (err > 0) {
        y += sy;
        err -= 2 * dx;
      }
      err += 2 * dy;
      x += sx;
    }
  } else {
    int err = 2 * dx - dy;
    for (int i = 0; i <= dy; ++i) {
      if (Inside(x, y)) px[static_cast<std::size_t>(y) * w + x] = c;
      if (err > 0) {
        x += sx;
        err -= 2 * dy;
      }
      err += 2 * dx;
      y += sy;
    }
  }
}

// Whether the character is still what its cell shows: its glyph's pixels
// as drawn, and the rest of its cell as well but for a few pixels (the
// edge of a highlight or a text cursor beside it).
bool CellAsDrawn(const GraphState::TextMemo& m) {
  const std::uint8_t* glyph = pc::kFont8x8[m.ch.code];
  int changed = 0;
  for (int r = 0; r < 8; ++r) {
    const std::uint8_t* row = &g.fb.pixels[static_cast<std::size_t>(m.ch.y + r) * g.fb.width + m.ch.x];
    for (int b = 0; b < 8; ++b) {
      if (row[b] == m.cell[r * 8 + b]) continue;
      if (glyph[r] & (0x80 >> b)) return false;
      if (++changed > 8) return false;
    }
  }
  return true;
}

// Forgets the characters whose cells were drawn over.
void ForgetChangedTexts() {
  for (auto it = g.texts.begin(); it != g.texts.end();)
    it = CellAsDrawn(it->second) ? std::next(it) : g.texts.erase(it);
}

// Forgets the characters that overlap the screen rectangle.
void ForgetTextsIn(int x1, int y1, int x2, int y2) {
  for (auto it = g.texts.begin(); it != g.texts.end();) {
    const pc::ScreenChar& c = it->second.ch;
    bool overlaps = c.x <= x2 && c.x + 7 >= x1 && c.y <= y2 && c.y + 7 >= y1;
    it = overlaps ? g.texts.erase(it) : std::next(it);
  }
}

// Remembers the character just drawn in the cell at (x, y).
void RememberChar(int x, int y, std::uint8_t code, std::uint8_t colour) {
  GraphState::TextMemo m;
  m.ch.x = x, m.ch.y = y, m.ch.code = code, m.ch.colour = colour;
  const std::uint8_t* glyph = pc::kFont8x8[code];
  int counts[256] = {};
  int best = -1;
  for (int r = 0; r < 8; ++r)
    for (int b = 0; b < 8; ++b) {
      std::uint8_t p = g.fb.pixels[static_cast<std::size_t>(y + r) * g.fb.width + x + b];
      m.cell[r * 8 + b] = p;
      if (glyph[r] & (0x80 >> b)) continue;
      if (best < 0 || ++counts[p] > counts[best]) best = p;
    }
  // A cell the glyph fills has nothing behind it.
  m.ch.back = static_cast<std::uint8_t>(best < 0 ? colour : best);
  // Cells drawn over and over in new places stay bounded.
  const std::size_t cells = static_cast<std::size_t>(g.fb.width / 8 + 1) * (g.fb.height / 8 + 1);
  if (g.texts.size() > 2 * cells) ForgetChangedTexts();
  g.texts[{y, x}] = m;
}

// The bytes of an image block, for finding it again.
std::uint64_t BlockHash(const std::vector<Byte>& block) {
  std::uint64_t h = 14695981039346656037ULL;
  for (Byte b : block) h = (h ^ b) * 1099511628211ULL;
  return h;
}

// Notes the characters wholly inside the block just taken from the screen
// rectangle at (x1, y1), in screen coordinates.
void NoteTakenTexts(const std::vector<Byte>& block, int x1, int y1, int w, int h) {
  constexpr std::size_t kKept = 16;
  ForgetChangedTexts();
  GraphState::TakenTexts t;
  for (const auto& [pos, m] : g.texts) {
    const pc::ScreenChar& c = m.ch;
    if (c.x >= x1 && c.y >= y1 && c.x + 8 <= x1 + w && c.y + 8 <= y1 + h)
      t.chars.push_back(pc::ScreenChar{c.x - x1, c.y - y1, c.code, c.colour, c.back});
  }
  if (t.chars.empty()) return;
  t.hash = BlockHash(block);
  std::erase_if(g.taken, [&t](const GraphState::TakenTexts& o) { return o.hash == t.hash; });
  if (g.taken.size() >= kKept) g.taken.erase(g.taken.begin());
  g.taken.push_back(std::move(t));
}

// After a block was put at (x, y) in screen coordinates: the characters it
// was taken with, where their cells show the block's pixels unchanged.
void RestoreTakenTexts(const std::vector<Byte>& block, int x, int y, int w) {
  if (g.taken.empty()) return;
  const std::uint64_t hash = BlockHash(block);
  const auto it =
      std::find_if(g.taken.begin(), g.taken.end(), [hash](const GraphState::TakenTexts& t) { return t.hash == hash; });
  if (it == g.taken.end()) return;
  const std::uint8_t m = static_cast<std::uint8_t>(g.fb.colours - 1);
  for (const pc::ScreenChar& c : it->chars) {
    const int sx = x + c.x, sy = y + c.y;
    if (sx < g.vx1 || sy < g.vy1 || sx + 7 > g.vx2 || sy + 7 > g.vy2) continue;
    bool same = true;
    for (int r = 0; r < 8 && same; ++r)
      for (int b = 0; b < 8 && same; ++b)
        same = g.fb.pixels[static_cast<std::size_t>(sy + r) * g.fb.width + sx + b] ==
               (block[4 + static_cast<std::size_t>(c.y + r) * w + c.x + b] & m);
    if (same) RememberChar(sx, sy, c.code, c.colour);
  }
}

}  // namespace

// --- drivers and modes -----------------------------------------------------

namespace pc {

bool ParseDriverTable(std::string_view text, std::vector<DriverMode>& modes) {
  modes.clear();
  std::istringstream in{std::string(text)};
  std::string line;
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line != kDriverMagic) return false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
    std::istringstream row(line);
    DriverMode m;
    std::string rest;
    if (!(row >> m.name >> m.mode >> m.width >> m.height >> m.colours) || (row >> rest)) return false;
    if (m.width < 1 || m.width > 4096 || m.height < 1 || m.height > 4096) return false;
    if (m.colours != 16 && m.colours != 256) return false;
    modes.push_back(m);
  }
  return !modes.empty();
}

const FrameBuffer& Frame() { return g.fb; }

void ColourRGB(int index, std::uint8_t& r, std::uint8_t& g8, std::uint8_t& b) {
  if (g.fb.colours == 256) {
    const auto& dac = M().dac;
    int i = index & 255;
    r = Expand6(dac[i * 3]);
    g8 = Expand6(dac[i * 3 + 1]);
    b = Expand6(dac[i * 3 + 2]);
    return;
  }
  // 16 colours: the palette register picks one of the 64 EGA colours.
  int e = g.palette.Colors[index & 15] & 63;
  auto level = [](int hi, int lo) { return static_cast<std::uint8_t>(0xAA * hi + 0x55 * lo); };
  r = level((e >> 2) & 1, (e >> 5) & 1);
  g8 = level((e >> 1) & 1, (e >> 4) & 1);
  b = level(e & 1, (e >> 3) & 1);
}

void ResetGraphics() { g = GraphState{}; }

namespace {
[[maybe_unused]] const bool kStateReset = rt::RegisterStateReset(rt::kRankPcGraphics, ResetGraphics);
}  // namespace

const std::vector<ScreenChar>& ScreenTexts() {
  ForgetChangedTexts();
  g.live_texts.clear();
  for (const auto& [pos, m] : g.texts) g.live_texts.push_back(m.ch);
  return g.live_texts;
}

}  // namespace pc

Integer InstallUserDriver(std::string_view name) {
  std::string up = Upper(name);
  for (std::size_t k = 0; k < g.user_drivers.size(); ++k)
    if (g.user_drivers[k] == up) return UserDriverNumber(up, k);
  if (static_cast<int>(g.user_drivers.size()) >= kUserDriverSlots) {
    Fail(grError);
    return grError;
  }
  g.user_drivers.push_back(up);
  return UserDriverNumber(up, g.user_drivers.size() - 1);
}

void InitGraph(Integer& driver, Integer& mode, std::string_view path) {
  g.result = grOk;
  if (driver == kDrvDetect) {
    driver = kDrvVGA;
    mode = 2;
  }
  auto fail = [&](Integer code) {
    Fail(code);
    driver = code;
  };
  std::string file, name;
  if (!DriverFile(driver, file, name)) return fail(grInvalidDriver);
  std::string dos_path(path);
  if (!dos_path.empty() && dos_path.back() != '\\' && dos_path.back() != '/' && dos_path.back() != ':')
    dos_path += '\\';
  dos_path += file;
  std::string text;
  if (!ReadWhole(dos::HostPath(dos_path), text)) return fail(grFileNotFound);
  std::vector<pc::DriverMode> modes;
  if (!pc::ParseDriverTable(text, modes)) return fail(grInvalidDriver);
  const pc::DriverMode* chosen = nullptr;
  for (const auto& m : modes)
    if (Upper(m.name) == name && m.mode == mode) chosen = &m;
  if (!chosen) return fail(grInvalidMode);

  g.active = true;
  g.fb.width = chosen->width;
  g.fb.height = chosen->height;
  g.fb.colours = chosen->colours;
  g.fb.pixels.assign(static_cast<std::size_t>(chosen->width) * chosen->height, 0);
  g.texts.clear();
  g.taken.clear();
  g.vp = ViewPortType{0, 0, static_cast<Integer>(chosen->width - 1), static_cast<Integer>(chosen->height - 1), true};
  g.ox = 0, g.oy = 0;
  g.vx1 = 0, g.vy1 = 0, g.vx2 = chosen->width - 1, g.vy2 = chosen->height - 1;
  g.color = chosen->colours - 1;
  g.bk = 0;
  g.fill_style = SolidFill;
  g.fill_color = chosen->colours - 1;
  g.pattern.fill(0xFF);
  g.palette = DefaultPalette();
  if (chosen->colours == 16) {
    if (!g.dac_saved) {
      g.saved_dac = pc::M().dac;
      g.dac_saved = true;
    }
    LoadEgaDac();
  } else {
    RestoreDac();
  }
  pc::M().mode = pc::DisplayMode::kGraphics;
  pc::FE().ModeChanged();
}

Integer GraphResult() {
  Integer r = g.result;
  g.result = grOk;
  return r;
}

void CloseGraph() {
  if (!g.active) return;
  g.active = false;
  RestoreDac();
  pc::M().mode = pc::DisplayMode::kText;
  pc::FE().ModeChanged();
}

bool GraphActive() { return g.active; }

Integer GetMaxX() { return static_cast<Integer>(g.fb.width - 1); }
Integer GetMaxY() { return static_cast<Integer>(g.fb.height - 1); }
int GetMaxColorCount() { return g.fb.colours; }

// --- viewport and colours ---------------------------------------------------

// A viewport partly off the screen keeps its origin and clips to what is
// visible; one with no visible part (or reversed corners) is refused.
void SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
  const int cx1 = std::max(x1, 0), cy1 = std::max(y1, 0);
  const int cx2 = std::min(x2, g.fb.width - 1), cy2 = std::min(y2, g.fb.height - 1);
  if (x1 > x2 || y1 > y2 || cx1 > cx2 || cy1 > cy2) {
    Fail(grError);
    return;
  }
  g.vp = ViewPortType{static_cast<Integer>(x1), static_cast<Integer>(y1), static_cast<Integer>(x2),
                      static_cast<Integer>(y2), clip};
  g.ox = x1, g.oy = y1;
  g.vx1 = cx1, g.vy1 = cy1, g.vx2 = cx2, g.vy2 = cy2;
}

void GetViewSettings(ViewPortType& vp) { vp = g.vp; }

void ClearViewPort() {
  if (!g.active) return;
  for (int y = g.vy1; y <= g.vy2; ++y)
    std::memset(&g.fb.pixels[static_cast<std::size_t>(y) * g.fb.width + g.vx1], 0,
                static_cast<std::size_t>(g.vx2 - g.vx1 + 1));
  ForgetTextsIn(g.vx1, g.vy1, g.vx2, g.vy2);
  Touch();
}

void ClearDevice() {
  if (!g.active) return;
  std::fill(g.fb.pixels.begin(), g.fb.pixels.end(), 0);
  g.texts.clear();
  g.taken.clear();
  Touch();
}

void SetColor(int c) { g.color = c; }
int GetColor() { return g.color; }

void SetBkColor(int c) {
  g.bk = c;
  if (g.fb.colours == 16) g.palette.Colors[0] = kEgaPalette[c & 15];
}
int GetBkColor() { return g.bk; }

void SetFillStyle(int pattern, int color) {
  if (pattern != EmptyFill && pattern != SolidFill) {
    Fail(grError);
    return;
  }
  g.fill_style = pattern;
  g.fill_color = color;
}

void SetFillPattern(const FillPatternType& pattern, int color) {
  g.fill_style = UserFill;
  g.pattern = pattern;
  g.fill_color = color;
}

// --- drawing ---------------------------------------------------------------

void Line(int x1, int y1, int x2, int y2) {
  if (!g.active) return;
  LineAbs(x1 + g.ox, y1 + g.oy, x2 + g.ox, y2 + g.oy, Mask(g.color));
  Touch();
}

void Rectangle(int x1, int y1, int x2, int y2) {
  if (!g.active) return;
  const std::uint8_t c = Mask(g.color);
  x1 += g.ox, x2 += g.ox, y1 += g.oy, y2 += g.oy;
  LineAbs(x1, y1, x2, y1, c);
  LineAbs(x2, y1, x2, y2, c);
  LineAbs(x2, y2, x1, y2, c);
  LineAbs(x1, y2, x1, y1, c);
  Touch();
}

void Bar(int x1, int y1, int x2, int y2) {
  if (!g.active) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int ya = std::max(y1 + g.oy, g.vy1), yb = std::min(y2 + g.oy, g.vy2);
  for (int y = ya; y <= yb; ++y) FillSpan(y, x1 + g.ox, x2 + g.ox);
  Touch();
}

namespace {
void FillInside(int n, const PointType* pts);
}  // namespace

void FillPoly(int n, const PointType* pts) {
  if (!g.active || n < 2) return;
  FillInside(n, pts);
  const std::uint8_t c = Mask(g.color);
  for (int i = 0; i < n; ++i) {
    const PointType& a = pts[i];
    const PointType& b = pts[(i + 1) % n];
    LineAbs(a.X + g.ox, a.Y + g.oy, b.X + g.ox, b.Y + g.oy, c);
  }
  Touch();
}

void FillPolyInside(int n, const PointType* pts) {
  if (!g.active || n < 2) return;
  FillInside(n, pts);
  Touch();
}

namespace {

void FillInside(int n, const PointType* pts) {
  int ymin = pts[0].Y, ymax = pts[0].Y;
  for (int i = 1; i < n; ++i) {
    ymin = std::min<int>(ymin, pts[i].Y);
    ymax = std::max<int>(ymax, pts[i].Y);
  }
  // Scan lines outside the viewport fill nothing; skip them.
  ymin = std::max(ymin, g.vy1 - g.oy);
  ymax = std::min(ymax, g.vy2 - g.oy);
  std::vector<double>& xs = g.scan_xs;
  // Each row is crossed by the edges whose half-open y range holds it; the
  // spans between pairs of crossings are inside.
  for (int y = ymin; y <= ymax; ++y) {
    xs.clear();
    for (int i = 0; i < n; ++i) {
      const PointType& a = pts[i];
      const PointType& b = pts[(i + 1) % n];
      if (a.Y == b.Y) continue;
      int lo = std::min<int>(a.Y, b.Y), hi = std::max<int>(a.Y, b.Y);
      if (y < lo || y >= hi) continue;
      xs.push_back(a.X + static_cast<double>(y - a.Y) * (b.X - a.X) / (b.Y - a.Y));
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t k = 0; k + 1 < xs.size(); k += 2)
      FillSpan(y + g.oy, static_cast<int>(std::lround(xs[k])) + g.ox, static_cast<int>(std::lround(xs[k + 1])) + g.ox);
  }
}

}  // namespace

void PutPixel(int x, int y, int color) {
  if (!g.active) return;
  x += g.ox, y += g.oy;
  if (!Inside(x, y)) return;
  g.fb.pixels[static_cast<std::size_t>(y) * g.fb.width + x] = Mask(color);
  // Pictures are made of single pixels too; a front-end needs to hear of
  // them only now and then, and it presents whenever it waits for a key.
  if ((++g.pixel_count & 255) == 1) Touch();
}

int GetPixel(int x, int y) {
  if (!g.active) return 0;
  x += g.ox, y += g.oy;
  if (x < 0 || y < 0 || x >= g.fb.width || y >= g.fb.height) return 0;
  return g.fb.pixels[static_cast<std::size_t>(y) * g.fb.width + x];
}

void OutTextXY(int x, int y, std::string_view text) {
  if (!g.active) return;
  x += g.ox, y += g.oy;
  const std::uint8_t c = Mask(g.color);
  if (y < g.vy1 || y + 7 > g.vy2) return;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int cx = x + static_cast<int>(i) * 8;
    if (cx < g.vx1 || cx + 7 > g.vx2) continue;
    const std::uint8_t* glyph = pc::kFont8x8[static_cast<unsigned char>(text[i])];
    for (int r = 0; r < 8; ++r) {
      std::uint8_t* row = &g.fb.pixels[static_cast<std::size_t>(y + r) * g.fb.width + cx];
      const std::uint8_t bits = glyph[r];
      for (int b = 0; b < 8; ++b)
        if (bits & (0x80 >> b)) row[b] = c;
    }
    RememberChar(cx, y, static_cast<std::uint8_t>(text[i]), c);
  }
  Touch();
}

// --- image blocks ------------------------------------------------------------

Word ImageSize(int x1, int y1, int x2, int y2) {
  long w = std::abs(x2 - x1) + 1L, h = std::abs(y2 - y1) + 1L;
  long size = w * h + 4;
  if (size > 65535) {
    Fail(grError);
    return 0;
  }
  return static_cast<Word>(size);
}

void GetImage(int x1, int y1, int x2, int y2, std::vector<Byte>& block) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int w = x2 - x1 + 1, h = y2 - y1 + 1;
  block.assign(static_cast<std::size_t>(w) * h + 4, 0);
  block[0] = static_cast<Byte>((w - 1) & 0xFF);
  block[1] = static_cast<Byte>((w - 1) >> 8);
  block[2] = static_cast<Byte>((h - 1) & 0xFF);
  block[3] = static_cast<Byte>((h - 1) >> 8);
  if (!g.active) return;
  x1 += g.ox, y1 += g.oy;
  // Pixels off the screen read as 0.
  const int xa = std::max(x1, 0), xb = std::min(x1 + w - 1, g.fb.width - 1);
  if (xa > xb) return;
  for (int r = 0; r < h; ++r) {
    const int y = y1 + r;
    if (y < 0 || y >= g.fb.height) continue;
    std::memcpy(&block[4 + static_cast<std::size_t>(r) * w + (xa - x1)],
                &g.fb.pixels[static_cast<std::size_t>(y) * g.fb.width + xa], static_cast<std::size_t>(xb - xa + 1));
  }
  NoteTakenTexts(block, x1, y1, w, h);
}

void PutImage(int x, int y, const std::vector<Byte>& block, int mode) {
  if (!g.active || block.size() < 4) return;
  const int w = (block[0] | (block[1] << 8)) + 1, h = (block[2] | (block[3] << 8)) + 1;
  if (block.size() < static_cast<std::size_t>(w) * h + 4 || (mode != CopyPut && mode != XORPut)) {
    Fail(grError);
    return;
  }
  x += g.ox, y += g.oy;
  const int xa = std::max(x, g.vx1), xb = std::min(x + w - 1, g.vx2);
  if (xa <= xb) {
    const std::uint8_t m = static_cast<std::uint8_t>(g.fb.colours - 1);
    for (int r = 0; r < h; ++r) {
      const int sy = y + r;
      if (sy < g.vy1 || sy > g.vy2) continue;
      const Byte* src = &block[4 + static_cast<std::size_t>(r) * w + (xa - x)];
      std::uint8_t* dst = &g.fb.pixels[static_cast<std::size_t>(sy) * g.fb.width + xa];
      const int n = xb - xa + 1;
      if (mode == CopyPut) {
        for (int i = 0; i < n; ++i) dst[i] = src[i] & m;
      } else {
        for (int i = 0; i < n; ++i) dst[i] ^= src[i] & m;
      }
    }
    RestoreTakenTexts(block, x, y, w);
  }
  Touch();
}

void GetPalette(PaletteType& p) { p = g.palette; }

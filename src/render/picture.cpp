/*
 * Turns the shared picture state into what the output writers need: colours from the palette and
 * colour registers, nodes and coordinates from grd and trf. The results follow that state at the
 * time of the call, so the grid must be loaded before the node functions are used and trf set
 * before NodePixel.
 */
#include "render/picture.h"

#include "contour/contour.h"
#include "core/cp866.h"
#include "core/numtext.h"
#include "graphics_toolkit/gscr.h"
#include "model/grid.h"
#include "model/state.h"
#include "render/colour_map.h"

using numtext::PutCoord;

std::string Hex(const Rgb8& c) { return HexColour({c.r, c.g, c.b}); }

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

bool IsolineStyle() { return cfg.Stl == PictureStyle::kIsolines; }

int Node(int i, int j) { return NodeIndex(i, j, grd.nX); }

std::vector<int> OutlineNodes() {
  const int nX = grd.nX, nY = grd.nY;
  std::vector<int> ring;
  if (nX < 1 || nY < 1) return ring;
  for (int i = 1; i <= nX; ++i) ring.push_back(Node(i, 1));
  for (int j = 2; j <= nY; ++j) ring.push_back(Node(nX, j));
  // The guards here and below keep a single row or column from being walked back over itself. A 3
  // by 2 grid gives (1,1) (2,1) (3,1) (3,2) (2,2) (1,2) (1,1).
  for (int i = nX - 1; i >= 1 && nY > 1; --i) ring.push_back(Node(i, nY));
  for (int j = nY - 1; j >= 1 && nX > 1; --j) ring.push_back(Node(1, j));
  return ring;
}

PointType NodePixel(int k) {
  PointType p;
  GetPoint(p, trf.Op, (*grd.X)[k], (*grd.Y)[k], trf.sl, trf.sf);
  return p;
}

void PutWorld(std::string& s, double x, double y) {
  s += '[';
  PutCoord(s, x + grd.DDXX);
  s += ',';
  PutCoord(s, y + grd.DDYY);
  s += ']';
}

void PutNodeWorld(std::string& s, int k) { PutWorld(s, (*grd.X)[k], (*grd.Y)[k]); }

// Adding 31 before dividing by 63 rounds to the nearest value: 32 gives 8191 / 63 = 130.
std::uint8_t Scale6To8(int v) { return static_cast<std::uint8_t>((v * 255 + 31) / 63); }

Rgb8 PictureColour(int c, BmpMode mode) {
  TRGBSet rgb;
  GetRGB(rgb);
  PaletteType pal;
  GetPalette(pal);
  const int index = BmpPixel(c, mode);
  // With SVGA the index names the colour register itself; other drivers reach it through the 16
  // palette entries.
  const int r = gs.grDriver == SVGA ? index : (pal.Colors[index & 15] & 0xFF);
  return {Scale6To8(rgb[r].r), Scale6To8(rgb[r].g), Scale6To8(rgb[r].b)};
}

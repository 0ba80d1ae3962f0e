/*
 * Copies a window of the frame buffer into a palette PNG, mapping each pixel through a table for
 * the colour mode and repeating it by the scale. PicturePng fills a PngSpec, then EncodePng pulls
 * the rows through a function that reuses one row buffer.
 */
#include "render/png_out.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "graphics_toolkit/gscr.h"
#include "render/picture.h"
#include "render/png_encode.h"

std::string PicturePng(const ViewPortType& w, BmpMode mode, int scale, pc::PixelAspect aspect) {
  const pc::FrameBuffer& fb = pc::Frame();
  const int l = w.x2 - w.x1 + 1, h = w.y2 - w.y1 + 1;
  std::array<Byte, 256> lut{};
  bool small = true;
  for (int c = 0; c < 256; ++c) {
    lut[c] = BmpPixel(c, mode);
    // Only indices the frame can hold decide the depth; one that maps above 15 forces 8 bits.
    if (c < fb.colours && lut[c] > 15) small = false;
  }
  PngSpec spec;
  spec.depth = small ? 4 : 8;
  const int ncol = small ? 16 : 256;
  {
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
  spec.aspect = aspect;
  const std::size_t stride = spec.depth == 4 ? (static_cast<std::size_t>(W) + 1) / 2 : static_cast<std::size_t>(W);
  std::vector<std::uint8_t> row(stride);
  // The extra zero at the end pairs with the last pixel of an odd width: 5 pixels take 3 bytes,
  // the last made of wide[4] and wide[5].
  std::vector<Byte> wide(static_cast<std::size_t>(W) + 1, 0);
  return EncodePng(spec, [&](int y) {
    // Holds only because the rows are asked for in rising order.
    if (y % scale != 0) return row.data();  // the row above, again
    const std::uint8_t* src = &fb.pixels[static_cast<std::size_t>(w.y1 + y / scale) * fb.width + w.x1];
    for (int x = 0, at = 0; x < l; ++x)
      for (int k = 0; k < scale; ++k) wide[at++] = lut[src[x]];
    if (spec.depth == 8) {
      std::copy(wide.begin(), wide.begin() + W, row.begin());
    } else {
      for (std::size_t b = 0; b < stride; ++b) row[b] = static_cast<std::uint8_t>(wide[2 * b] << 4 | wide[2 * b + 1]);
    }
    return row.data();
  });
}

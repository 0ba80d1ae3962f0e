/*
 * Turns the emulated display into packed 8-bit RGB, and such RGB into PNG bytes or a file.
 * DisplayRgb converts the framebuffer or falls back to TextScreenRgb, which draws video memory
 * with the 8x16 font; the size and pixels it returns suit PngRgb and WritePngRgb.
 */
#include "pc/png_shot.h"

#include <cstdio>
#include <cstring>

#include "dos/whole_file.h"
#include "pc/fonts.h"
#include "pc/graph.h"
#include "pc/machine.h"
#include "pc/png_encoder.h"

namespace pc {

std::string PngRgb(int width, int height, const std::vector<std::uint8_t>& rgb) {
  return EncodePng(width, height, rgb.data(), {}, false);
}

bool WritePngRgb(const std::string& host_path, int width, int height, const std::vector<std::uint8_t>& rgb) {
  // Encoded in memory, then written whole.
  const std::string bytes = PngRgb(width, height, rgb);
  // Empty bytes mean the encoding failed, so nothing is written then.
  return !bytes.empty() && dos::WriteWholeFile(host_path, bytes) == 0;
}

void TextScreenRgb(std::vector<std::uint8_t>& rgb) {
  const int w = kTextCols * 8, h = kTextRows * 16;
  rgb.assign(static_cast<std::size_t>(w) * h * 3, 0);
  const auto& vram = M().con.vram;
  for (int row = 0; row < kTextRows; ++row)
    for (int col = 0; col < kTextCols; ++col) {
      std::uint8_t ch = vram[(row * kTextCols + col) * 2];
      std::uint8_t at = vram[(row * kTextCols + col) * 2 + 1];
      const std::uint8_t* fg = kTextRgb[at & 15];
      // Bit 7 is dropped, so backgrounds stay within colours 0 to 7: attribute 0x9E gives colour
      // 14 on colour 1.
      const std::uint8_t* bg = kTextRgb[(at >> 4) & 7];
      for (int gy = 0; gy < 16; ++gy) {
        std::uint8_t bits = kFont8x16[ch][gy];
        // For row 1, column 2, gy 3 the offset is ((16 + 3) * 640 + 16) * 3 = 36528.
        std::uint8_t* p = &rgb[((static_cast<std::size_t>(row) * 16 + gy) * w + col * 8) * 3];
        for (int gx = 0; gx < 8; ++gx, p += 3) std::memcpy(p, (bits & (0x80 >> gx)) ? fg : bg, 3);
      }
    }
}

void DisplayRgb(int& width, int& height, std::vector<std::uint8_t>& rgb) {
  if (M().mode == DisplayMode::kGraphics && !Frame().pixels.empty()) {
    const FrameBuffer& fb = Frame();
    width = fb.width;
    height = fb.height;
    std::uint8_t lut[256][3];
    // All 256 entries are filled, so no pixel byte can index past the table, even in 16-colour
    // modes.
    for (int i = 0; i < 256; ++i) ColourRGB(i, lut[i][0], lut[i][1], lut[i][2]);
    rgb.resize(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < fb.pixels.size(); ++i) std::memcpy(&rgb[i * 3], lut[fb.pixels[i]], 3);
    return;
  }
  width = kTextCols * 8;
  height = kTextRows * 16;
  TextScreenRgb(rgb);
}

}  // namespace pc

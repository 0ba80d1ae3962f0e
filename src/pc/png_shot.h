// PNG pictures of what the display shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc {
// Writes an RGB picture (3 bytes per pixel, rows top down); false on failure.
bool WritePngRgb(const std::string& host_path, int width, int height, const std::vector<std::uint8_t>& rgb);
// The same picture as the bytes of a PNG file ("" on failure).
std::string PngRgb(int width, int height, const std::vector<std::uint8_t>& rgb);
// The display as RGB: the framebuffer in graphics mode, the text screen drawn
// with the 8x16 font (640x400) in text mode.
void DisplayRgb(int& width, int& height, std::vector<std::uint8_t>& rgb);
// The text screen alone as RGB, 640x400.
void TextScreenRgb(std::vector<std::uint8_t>& rgb);
}  // namespace pc

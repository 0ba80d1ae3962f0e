// Pictures the end-to-end cases look at: screen shots (PNG, decoded by the
// tool) and the program's own BMP files (8 bits per pixel with a palette),
// and the queries the case scripts ask about them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace imgcheck {

// RGB packed as 0xrrggbb.
using Rgb = std::uint32_t;

struct Image {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;            // width*height, rows top down
  std::vector<std::uint8_t> indices;  // palette index per pixel; empty unless read from a BMP

  Rgb At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Inclusive corners, like the program's own windows.
struct Rect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const Rect&) const = default;
};

// An uncompressed 8-bit palette BMP (bottom-up or top-down rows, each row
// padded to 4 bytes). Returns false with a reason on anything else.
bool DecodeBmp(const std::vector<std::uint8_t>& bytes, Image& out, std::string& why);

// "rrggbb", six hex digits, either case.
std::optional<Rgb> ParseRgb(std::string_view text);
std::string FormatRgb(Rgb c);

// The whole picture as a rectangle.
Rect Whole(const Image& img);
// True when the rectangle is well formed and lies inside the picture.
bool Inside(const Image& img, const Rect& r);

long Count(const Image& img, Rgb c, const Rect& r);
// Smallest rectangle holding every pixel of the colour; none when absent.
std::optional<Rect> BBox(const Image& img, Rgb c, const Rect& r);
// Equal colours over the rectangle (which must lie in both pictures).
bool Same(const Image& a, const Image& b, const Rect& r);
Image Crop(const Image& img, const Rect& r);

}  // namespace imgcheck

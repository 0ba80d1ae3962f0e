/*
 * Turns the bytes of a palette BMP into an Image and answers questions about its pixels. DecodeBmp
 * checks the header fields before it touches palette or pixels, and hands over the picture only
 * once every row is read. Count, BBox, Same and Crop walk a Rect with inclusive corners through
 * Image::At, which checks no bounds, so a rectangle has to lie in the picture (see Inside) before
 * it is passed on. Nothing is kept between calls.
 */
#include "imgdecode.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace imgcheck {

namespace {

std::uint32_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8);
}

// Low byte first. The top byte is widened to unsigned before its shift, because 0x80 << 24 does
// not fit an int. The caller makes sure that at + 3 is within the vector.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool DecodeBmp(const std::vector<std::uint8_t>& bytes, Image& out, std::string& why) {
  constexpr std::size_t kFileHeader = 14;
  // These 54 bytes cover every fixed field read below, so U16 and U32 need no checks of their own.
  if (bytes.size() < kFileHeader + 40 || bytes[0] != 'B' || bytes[1] != 'M') {
    why = "not a BMP file";
    return false;
  }
  const std::uint32_t off_bits = U32(bytes, 10);
  const std::uint32_t info_size = U32(bytes, 14);
  // Width and height are signed: a negative height marks rows stored top down, so FE FF FF FF is
  // -2, two rows with the top one first.
  const auto width = static_cast<std::int32_t>(U32(bytes, 18));
  const auto height = static_cast<std::int32_t>(U32(bytes, 22));
  const std::uint32_t bit_count = U16(bytes, 28);
  const std::uint32_t compression = U32(bytes, 30);
  if (info_size < 40 || bit_count != 8 || compression != 0) {
    why = "only uncompressed 8-bit BMP files are read";
    return false;
  }
  // INT32_MIN is ruled out before std::abs, which has no int to return for it.
  if (width <= 0 || height == 0 || height == INT32_MIN || width > 65535 || std::abs(height) > 65535) {
    why = "bad picture size";
    return false;
  }
  // The palette fills the gap up to the pixels: the program writes 16
  // entries in its 16-colour modes although ClrUsed says 0.
  const std::size_t pal_at = kFileHeader + info_size;
  // An offset below pal_at would make the subtraction for pal_count wrap round; one beyond the
  // file would let the palette loop read past the end.
  if (off_bits < pal_at || off_bits > bytes.size()) {
    why = "bad pixel offset";
    return false;
  }
  // With a 40-byte info header and pixels at 118 this gives (118 - 54) / 4 = 16 entries. An index
  // is one byte, so more than 256 are of no use.
  const std::size_t pal_count = std::min<std::size_t>((off_bits - pal_at) / 4, 256);
  std::vector<Rgb> palette(pal_count);
  for (std::size_t i = 0; i < pal_count; ++i) {
    const std::size_t e = pal_at + i * 4;  // b, g, r, reserved
    palette[i] = (static_cast<Rgb>(bytes[e + 2]) << 16) | (bytes[e + 1] << 8) | bytes[e];
  }
  const bool bottom_up = height > 0;
  const int h = bottom_up ? height : -height;
  // Rounds up to a multiple of 4: width 3 takes 4 bytes, width 5 takes 8.
  const std::size_t stride = (static_cast<std::size_t>(width) + 3) / 4 * 4;
  if (off_bits + stride * h > bytes.size()) {
    why = "file too short for its pixels";
    return false;
  }
  Image img;
  img.width = width;
  img.height = h;
  img.pixels.resize(static_cast<std::size_t>(width) * h);
  img.indices.resize(img.pixels.size());
  for (int row = 0; row < h; ++row) {
    const int y = bottom_up ? h - 1 - row : row;
    const std::size_t src = off_bits + stride * row;
    for (int x = 0; x < width; ++x) {
      const std::uint8_t idx = bytes[src + x];
      // The palette may have fewer than 256 entries, so the index is checked before it is used.
      if (idx >= pal_count) {
        why = "pixel index " + std::to_string(idx) + " beyond the palette of " + std::to_string(pal_count);
        return false;
      }
      const std::size_t k = static_cast<std::size_t>(y) * width + x;
      img.indices[k] = idx;
      img.pixels[k] = palette[idx];
    }
  }
  // Reached only on success; a refused file leaves the caller's image as it was.
  out = std::move(img);
  return true;
}

std::optional<Rgb> ParseRgb(std::string_view text) {
  if (text.size() != 6) return std::nullopt;
  Rgb c = 0;
  for (char ch : text) {
    const int d = HexDigit(ch);
    if (d < 0) return std::nullopt;
    c = c * 16 + static_cast<Rgb>(d);
  }
  return c;
}

std::string FormatRgb(Rgb c) {
  char buf[8];
  // The mask keeps the text to six digits, which fit the buffer with their closing zero.
  std::snprintf(buf, sizeof buf, "%06x", static_cast<unsigned>(c & 0xFFFFFF));
  return buf;
}

Rect Whole(const Image& img) { return {0, 0, img.width - 1, img.height - 1}; }

bool Inside(const Image& img, const Rect& r) {
  return r.x1 >= 0 && r.y1 >= 0 && r.x1 <= r.x2 && r.y1 <= r.y2 && r.x2 < img.width && r.y2 < img.height;
}

long Count(const Image& img, Rgb c, const Rect& r) {
  long n = 0;
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x) n += img.At(x, y) == c;
  return n;
}

std::optional<Rect> BBox(const Image& img, Rgb c, const Rect& r) {
  std::optional<Rect> box;
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x) {
      if (img.At(x, y) != c) continue;
      // The first hit sets all four edges. Its y1 is final, since later rows lie lower.
      if (!box) {
        box = Rect{x, y, x, y};
        continue;
      }
      box->x1 = std::min(box->x1, x);
      box->x2 = std::max(box->x2, x);
      box->y2 = y;  // rows are scanned top down
    }
  return box;
}

bool Same(const Image& a, const Image& b, const Rect& r) {
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x)
      if (a.At(x, y) != b.At(x, y)) return false;
  return true;
}

Image Crop(const Image& img, const Rect& r) {
  Image out;
  out.width = r.x2 - r.x1 + 1;
  out.height = r.y2 - r.y1 + 1;
  out.pixels.reserve(static_cast<std::size_t>(out.width) * out.height);
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x) out.pixels.push_back(img.At(x, y));
  // Only a picture with indices passes them on; otherwise the crop's stay empty too.
  if (!img.indices.empty())
    for (int y = r.y1; y <= r.y2; ++y)
      for (int x = r.x1; x <= r.x2; ++x)
        out.indices.push_back(img.indices[static_cast<std::size_t>(y) * img.width + x]);
  return out;
}

}  // namespace imgcheck

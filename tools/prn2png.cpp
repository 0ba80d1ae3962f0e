// prn2png: shows a printer stream of zerk as the 9-pin printer would put it
// on paper, as a black-on-white PNG (8-bit RGB).
//
//   prn2png IN.PRN OUT.PNG
//
// One image column per 120-dpi graphics column and one image row per pin
// (1/72 inch). The paper moves in 1/216 inch: ESC J n feeds n/216, LF a
// text line of 36/216; a band is printed at row (paper position div 3), so
// bands fed by 23/216 overlap by one row in every third band as on paper.
// Text characters only move the head (12 columns in Standart, 7 in
// Condensed); their glyphs are not drawn.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Paper {
  std::vector<std::vector<bool>> dots;  // dots[row][column]
  long width = 0, rows = 0;
  long x = 0;     // head column
  long feed = 0;  // paper position in 1/216 inch
  bool condensed = false;
};

void Column(Paper& p, std::uint8_t b) {
  const long top = p.feed / 3;
  for (int j = 0; j < 8; ++j)
    if (b & (0x80 >> j)) {
      const auto r = static_cast<std::size_t>(top + j);
      if (p.dots.size() <= r) p.dots.resize(r + 1);
      if (p.dots[r].size() <= static_cast<std::size_t>(p.x)) p.dots[r].resize(static_cast<std::size_t>(p.x) + 1);
      p.dots[r][static_cast<std::size_t>(p.x)] = true;
    }
  ++p.x;
  if (p.x > p.width) p.width = p.x;
  if (top + 8 > p.rows) p.rows = top + 8;
}

// False on a stream that ends inside a command.
bool Run(const std::vector<std::uint8_t>& s, Paper& p) {
  std::size_t i = 0;
  while (i < s.size()) {
    const std::uint8_t c = s[i++];
    if (c == 0x0D) {
      p.x = 0;
    } else if (c == 0x0A) {
      p.feed += 36;
    } else if (c == 0x1B) {
      if (i >= s.size()) return false;
      const std::uint8_t cmd = s[i++];
      if (cmd == 'L') {
        if (i + 2 > s.size()) return false;
        const std::size_t n = s[i] | (s[i + 1] << 8);
        i += 2;
        if (i + n > s.size()) return false;
        for (std::size_t k = 0; k < n; ++k) Column(p, s[i + k]);
        i += n;
      } else if (cmd == 'J') {
        if (i >= s.size()) return false;
        p.feed += s[i++];
      } else if (cmd == 0x40) {
        p.x = 0;
        p.condensed = false;
      } else if (cmd == 0x0F) {
        p.condensed = true;
      } else if (cmd == 0x12) {
        p.condensed = false;
      }
    } else if (c == 0x0F) {
      p.condensed = true;
    } else if (c == 0x12) {
      p.condensed = false;
    } else if (c >= 0x20) {
      p.x += p.condensed ? 7 : 12;
      if (p.x > p.width) p.width = p.x;
      if (p.feed / 3 + 8 > p.rows) p.rows = p.feed / 3 + 8;
    }
  }
  return true;
}

bool WritePng(const char* name, const Paper& p) {
  const long w = p.width > 0 ? p.width : 1, h = p.rows > 0 ? p.rows : 1;
  std::vector<std::uint8_t> img(static_cast<std::size_t>(w * h * 3), 255);
  for (std::size_t r = 0; r < p.dots.size(); ++r)
    for (std::size_t x = 0; x < p.dots[r].size(); ++x)
      if (p.dots[r][x])
        for (std::size_t k = 0; k < 3; ++k) img[(r * static_cast<std::size_t>(w) + x) * 3 + k] = 0;
  FILE* f = std::fopen(name, "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (long r = 0; r < h; ++r) png_write_row(png, &img[static_cast<std::size_t>(r * w * 3)]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: prn2png IN.PRN OUT.PNG\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "prn2png: cannot read %s\n", argv[1]);
    return 2;
  }
  const std::vector<std::uint8_t> s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Paper p;
  const bool whole = Run(s, p);
  if (!WritePng(argv[2], p)) {
    std::fprintf(stderr, "prn2png: cannot write %s\n", argv[2]);
    return 2;
  }
  if (!whole) {
    std::fprintf(stderr, "prn2png: %s ends inside a command\n", argv[1]);
    return 1;
  }
  return 0;
}

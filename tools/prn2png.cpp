// prn2png: shows a printer stream of zerk as the 9-pin printer would put it
// on paper, as a black-on-white PNG (8-bit RGB). What it does for the user,
// its options and exit codes are in kUsage (also the source of its manual
// page).
//
// One image column per 120-dpi graphics column and one image row per pin
// (1/72 inch). The paper moves in 1/216 inch: ESC J n feeds n/216, LF a
// text line of 36/216; a band is printed at row (paper position div 3), so
// bands fed by 23/216 overlap by one row in every third band as on paper.
// Text characters only move the head (12 columns in Standart, 7 in
// Condensed); their glyphs are not drawn.
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dos/whole_file.h"
#include "pc/png_encoder.h"

namespace {

// The largest stream read and the largest page drawn. zerk prints at most
// 2048 columns (1024 pixels, doubled) after its left margin, and a picture
// of 1536 rows after its top margin: 8192 columns (68 inches) by 32768 rows
// (455 inches) hold every print with any margin a paper could have, and a
// stream of 64 MiB holds such a page in bands.
constexpr long kMaxColumns = 8192, kMaxRows = 32768;
constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

const char kUsage[] =
    "usage: prn2png IN.PRN OUT.PNG\n"
    "       prn2png --help | --version\n"
    "\n"
    "Shows a printer stream of zerk (\"Печать\" to a file, or the file prn written\n"
    "when no printer is set up) as the 9-pin printer would put it on paper: OUT.PNG\n"
    "has a black pixel for each dot, 120 dots per inch across and one row per pin\n"
    "(72 per inch) down, on white. Text in the stream moves the print head but is\n"
    "not drawn.\n"
    "\n"
    "  --help      this text\n"
    "  --version   the version of prn2png (that of zerk)\n"
    "\n"
    "A file without ESC/P graphics (ESC L), larger than 64 MiB, or whose page is\n"
    "wider than 8192 dots or longer than 32768 rows is no print of zerk: it is\n"
    "refused in one line on stderr and nothing is written.\n"
    "\n"
    "Exit codes: 0 the picture is written; 1 the stream ends inside a command (what\n"
    "came before is written); 2 a wrong command line, or an input that cannot be\n"
    "read or is refused, or an output that cannot be written.\n";

struct Paper {
  std::vector<std::vector<bool>> dots;  // dots[row][column]
  long width = 0, rows = 0;
  long x = 0;     // head column
  long feed = 0;  // paper position in 1/216 inch
  bool condensed = false;
  bool graphics = false;  // an ESC L was met
  bool too_big = false;   // the page passed its bounds: nothing more is drawn
};

// Grows the page to `columns` and to the band at the paper's position;
// past the bounds the page is marked too big instead.
bool Reach(Paper& p, long columns) {
  const long rows = p.feed / 3 + 8;
  if (columns > kMaxColumns || rows > kMaxRows) p.too_big = true;
  if (p.too_big) return false;
  if (columns > p.width) p.width = columns;
  if (rows > p.rows) p.rows = rows;
  return true;
}

void Column(Paper& p, std::uint8_t b) {
  if (!Reach(p, p.x + 1)) return;
  const long top = p.feed / 3;
  for (int j = 0; j < 8; ++j)
    if (b & (0x80 >> j)) {
      const auto r = static_cast<std::size_t>(top + j);
      if (p.dots.size() <= r) p.dots.resize(r + 1);
      if (p.dots[r].size() <= static_cast<std::size_t>(p.x)) p.dots[r].resize(static_cast<std::size_t>(p.x) + 1);
      p.dots[r][static_cast<std::size_t>(p.x)] = true;
    }
  ++p.x;
}

// False on a stream that ends inside a command.
bool Run(const std::string& s, Paper& p) {
  std::size_t i = 0;
  auto byte = [&s](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
  while (i < s.size()) {
    const std::uint8_t c = byte(i++);
    if (c == 0x0D) {
      p.x = 0;
    } else if (c == 0x0A) {
      p.feed += 36;
    } else if (c == 0x1B) {
      if (i >= s.size()) return false;
      const std::uint8_t cmd = byte(i++);
      if (cmd == 'L') {
        p.graphics = true;
        if (i + 2 > s.size()) return false;
        const std::size_t n = byte(i) | (byte(i + 1) << 8);
        i += 2;
        if (i + n > s.size()) return false;
        for (std::size_t k = 0; k < n && !p.too_big; ++k) Column(p, byte(i + k));
        i += n;
      } else if (cmd == 'J') {
        if (i >= s.size()) return false;
        p.feed += byte(i++);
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
      Reach(p, p.x);
    }
  }
  return true;
}

// The page as a PNG file's bytes, row by row: the page is never held as
// pixels whole.
std::string PagePng(const Paper& p) {
  const long w = p.width > 0 ? p.width : 1, h = p.rows > 0 ? p.rows : 1;
  pc::PngEncoder enc;
  png_set_IHDR(enc.png(), enc.info(), static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(enc.png(), enc.info());
  std::vector<png_byte> row(static_cast<std::size_t>(w) * 3);
  for (long r = 0; r < h; ++r) {
    std::fill(row.begin(), row.end(), png_byte{255});
    if (static_cast<std::size_t>(r) < p.dots.size()) {
      const std::vector<bool>& dots = p.dots[static_cast<std::size_t>(r)];
      for (std::size_t x = 0; x < dots.size(); ++x)
        if (dots[x]) std::fill_n(row.begin() + static_cast<std::ptrdiff_t>(x * 3), 3, png_byte{0});
    }
    png_write_row(enc.png(), row.data());
  }
  png_write_end(enc.png(), nullptr);
  return std::move(enc.bytes());
}

// The whole input, or false with errno set (EFBIG when it is larger than
// kMaxBytes). Read in pieces, so that no device or pipe is read without end.
bool ReadInput(const char* name, std::string& s) {
  FILE* f = std::fopen(name, "rb");
  if (f == nullptr) return false;
  char buf[1 << 16];
  std::size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && s.size() <= kMaxBytes) s.append(buf, n);
  const bool failed = std::ferror(f) != 0;
  const int err = errno;
  std::fclose(f);
  errno = failed ? err : EFBIG;
  return !failed && s.size() <= kMaxBytes;
}

int Refuse(const char* in, const std::string& why) {
  std::fprintf(stderr, "prn2png: %s: %s\n", in, why.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view first = argc > 1 ? argv[1] : "";
  if (argc == 2 && (first == "--help" || first == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 2 && first == "--version") {
    std::puts("prn2png " ZERK_VERSION);
    return 0;
  }
  if (argc != 3) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const char* in = argv[1];
  const char* out = argv[2];
  std::string s;
  if (!ReadInput(in, s)) {
    if (errno == EFBIG) return Refuse(in, "larger than 64 MiB: no printer stream of zerk");
    return Refuse(in, std::string("cannot be read: ") + std::strerror(errno));
  }
  Paper p;
  const bool whole = Run(s, p);
  if (!p.graphics) return Refuse(in, "no ESC/P graphics (ESC L) in it: no printer stream of zerk");
  if (p.too_big)
    return Refuse(in, "the page is wider than " + std::to_string(kMaxColumns) + " dots or longer than " +
                          std::to_string(kMaxRows) + " rows: no print of zerk");
  std::string png;
  try {
    png = PagePng(p);
  } catch (const pc::PngFailure& f) {
    std::fprintf(stderr, "prn2png: cannot write %s: PNG: %s\n", out, f.text.c_str());
    return 2;
  }
  if (const int e = dos::WriteWholeFile(out, png); e != 0) {
    std::fprintf(stderr, "prn2png: cannot write %s: %s\n", out, dos::ErrorText(e));
    return 2;
  }
  if (!whole) {
    std::fprintf(stderr, "prn2png: %s ends inside a command\n", in);
    return 1;
  }
  return 0;
}

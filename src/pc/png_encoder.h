// The one PNG encoder of the program, into memory: a picture held whole
// (screen shots, the terminal's kitty pictures) in one call, and one too
// large to hold as pixels whole (the batch render's PNG, prn2png's page) row
// by row: the caller sets the header and writes the rows through libpng
// with png() and info(); libpng's errors come out as PngFailure.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pc {

struct PngFailure {
  std::string text;
};

// A picture held whole: 3 bytes a pixel when the palette is empty, else one
// index a pixel into the palette's RGB triples (at most 256). fast: speed
// before size, for a picture shown once. Empty on failure.
std::string EncodePng(int width, int height, const std::uint8_t* pixels, const std::vector<std::uint8_t>& palette,
                      bool fast);

class PngEncoder {
 public:
  PngEncoder();  // throws PngFailure
  ~PngEncoder();
  PngEncoder(const PngEncoder&) = delete;
  PngEncoder& operator=(const PngEncoder&) = delete;
  png_structp png() const { return png_; }
  png_infop info() const { return info_; }
  // The file's bytes so far: all of them after png_write_end.
  std::string& bytes() { return out_; }

 private:
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  std::string out_;
};

}  // namespace pc

// A PNG encoded into memory row by row, for pictures too large to hold as
// pixels whole (the batch render's PNG, prn2png's page). The caller sets the
// header and writes the rows through libpng with png() and info(); libpng's
// errors come out as PngFailure.
#pragma once

#include <png.h>

#include <string>

namespace pc {

struct PngFailure {
  std::string text;
};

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

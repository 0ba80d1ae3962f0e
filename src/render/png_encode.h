// PNG files of zerk render made in memory: palette pictures of the frame
// and RGB pictures of the colour outputs, with the same settings (no row
// filter, run-length matching: few colours in long runs).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pc/aspect.h"

struct PngSpec {
  int width = 0, height = 0;
  int depth = 8;                      // bits per sample
  bool rgb = false;                   // RGB samples, else palette indices
  std::vector<std::uint8_t> palette;  // r, g, b per entry (palette only)
  pc::PixelAspect aspect;             // other than square: said in the file (pHYs)
};

// Row y's bytes as the PNG stores them (packed indices or r g b triples).
using PngRowFn = std::function<const std::uint8_t*(int y)>;

// The PNG of spec with rows from row; a failure of libpng is a pc::PngFailure.
std::string EncodePng(const PngSpec& spec, const PngRowFn& row);

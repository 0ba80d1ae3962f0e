// How one terminal character cell shows a block of the graphics screen:
// Braille dots (2x4 a cell) for lines, so that isolines stay thin at any
// terminal size, and half blocks or shades where the block is mostly
// filled, so that bars and the tone picture's patterns stay recognisable.
#pragma once

#include <cstdint>

namespace front {

struct CellLook {
  char32_t glyph = U' ';
  std::uint8_t fg = 0, bg = 0;  // colour indices of the graphics screen
  bool operator==(const CellLook&) const = default;
};

// The look of a cell from its w x h pixels (rows `stride` apart), colour 0
// being the background. Blocks smaller than 2x4 pixels (an enlarged
// picture) repeat pixels among the dots.
CellLook ChooseCell(const std::uint8_t* px, int stride, int w, int h);

}  // namespace front

// How one terminal character cell shows a block of the graphics screen:
// Braille dots (2x4 a cell) for lines, so that isolines stay thin at any
// terminal size, and half blocks or shades where the block is mostly
// filled, so that bars and the tone picture's patterns stay recognisable.
#pragma once

#include <array>
#include <cstdint>

namespace front {

struct CellLook {
  char32_t glyph = U' ';
  std::uint8_t fg = 0, bg = 0;  // colour indices of the graphics screen
  bool operator==(const CellLook&) const = default;
};

// How often each colour index occurs on the whole picture.
using ColourCounts = std::array<std::uint32_t, 256>;

// The look of a cell from its w x h pixels (rows `stride` apart), colour 0
// being the background. Blocks smaller than 2x4 pixels (an enlarged
// picture) repeat pixels among the dots.
//
// Dots take one colour. Given the colours' counts on the whole picture,
// a cell of dots in several colours takes the one rarest there: what
// covers the picture everywhere (the grid under the isolines, the frame)
// gives way to the lines drawn over it. Without the counts, and in
// filled cells, the colour of most of the cell's pixels.
CellLook ChooseCell(const std::uint8_t* px, int stride, int w, int h, const ColourCounts* counts = nullptr);

}  // namespace front

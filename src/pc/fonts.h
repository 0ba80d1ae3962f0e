// Glyphs of the CP866 character set, generated at build time from the
// console fonts (one byte per glyph row, bit 7 leftmost).
#pragma once

#include <cstdint>

namespace pc {
extern const std::uint8_t kFont8x8[256][8];
extern const std::uint8_t kFont8x16[256][16];
}  // namespace pc

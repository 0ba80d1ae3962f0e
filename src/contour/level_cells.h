// For each level of a pass, the cells whose value range holds it, in the
// order the passes visit the cells (i outer, j inner). Only these can give
// segments, so the exact crossing test runs on them alone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/rt.h"
#include "model/grid.h"

struct LevelCellsType {
  std::array<std::size_t, 102> start{};  // cells of level l: cell[start[l] .. start[l+1]-1]
  std::vector<std::uint32_t> cell;       // i << 16 | j
  std::vector<Byte> lo, hi;              // sorted level positions per cell
};

// The cells of levels 1..nISO of the level table over the loaded grid.
void FindLevelCells(int nISO, LevelCellsType& lc);
// The cells the last isoline picture (PaintLImage) found: the grid and the
// levels it was drawn with.
const LevelCellsType& PictureLevelCells();

// A grid that loads must draw: the isoline and the tone picture, with and
// without the grid, node or cell values, a marked level (input layout in
// readers.h).
#include <cstddef>
#include <cstdint>

#include "readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::DrawInput(data, size);
  return 0;
}

// The grid checks and the loader must take any XY and F2D bytes (input
// layout in readers.h).
#include <cstddef>
#include <cstdint>

#include "readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::GridInput(data, size);
  return 0;
}

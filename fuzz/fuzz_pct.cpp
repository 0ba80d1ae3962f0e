// The PCT reader must take any PCT file ("$DATA" stands for the data
// directory, readers.h).
#include <cstddef>
#include <cstdint>

#include "readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::PctInput(data, size);
  return 0;
}

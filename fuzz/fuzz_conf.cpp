// The configuration reader must take any config.zrk.
#include <cstddef>
#include <cstdint>

#include "readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ConfInput(data, size);
  return 0;
}

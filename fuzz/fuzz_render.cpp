// The batch render's outputs of a grid that draws: SVG with and without the
// legend, GeoJSON, CSV, PNG at a few pixel scales and BMP, in each colour
// mode (input layout in readers.h).
#include <cstddef>
#include <cstdint>

#include "readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::RenderInput(data, size);
  return 0;
}

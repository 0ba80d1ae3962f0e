// The key-script reader must take any bytes without crashing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "front/headless.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<front::ScriptEntry> entries;
  std::string error;
  front::ParseScript(std::string(reinterpret_cast<const char*>(data), size), entries, error);
  return 0;
}

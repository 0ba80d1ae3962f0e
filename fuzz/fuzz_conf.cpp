// The configuration reader must take any config.zrk: a message box or a
// run-time failure is all a file may cause. An empty input stands for a
// missing file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& home = fuzz::Scratch();
  if (size == 0) {
    std::error_code ec;
    std::filesystem::remove(home + "/config.zrk", ec);
  } else {
    fuzz::Put(home, "config.zrk", std::string_view(reinterpret_cast<const char*>(data), size));
  }
  return fuzz::Run(home, [] {
    ReadConf();
    fuzz::Trace(cfg.ConfigExist ? "ReadConf read the file" : "ReadConf kept the defaults", 0);
    // What the shut-down would write back from the values read.
    ConfLines();
  });
}

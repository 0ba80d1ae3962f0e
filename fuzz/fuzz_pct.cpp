// The PCT reader must take any PCT file: a message box or a run-time
// failure is all a file may cause.
//
// The file is read from a data directory that also holds a small valid grid
// (G.XY with G.F2D naming it) and a few faulty ones. Since line 2 of a PCT
// file replaces the data directory, the text "$DATA" in the input stands
// for that directory's path.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_common.h"
#include "settings/pct.h"

namespace {

void PutGrids(const std::string& dir) {
  std::string xy = "grid 6 by 6\r\n6 6\r\n";
  std::string f1 = "nodes\r\n1\r\nG.XY\r\n";
  std::string f2 = "cells\r\n2\r\ng.xy\r\n";
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) {
      xy += std::to_string(i) + " " + std::to_string(j) + "\r\n";
      f1 += std::to_string(i * j) + "\r\n";
      if (i < 6 && j < 6) f2 += std::to_string(i - j) + "\r\n";
    }
  fuzz::Put(dir, "G.XY", xy);
  fuzz::Put(dir, "G.F2D", f1);
  fuzz::Put(dir, "C.F2D", f2);
  fuzz::Put(dir, "BIG.XY", "too big\r\n161 100\r\n");
  fuzz::Put(dir, "BAD.XY", "bad size\r\n6,6\r\n");
  fuzz::Put(dir, "OTHER.F2D", "other grid\r\n1\r\nBIG.XY\r\n");
  fuzz::Put(dir, "BAD.F2D", "bad type\r\nx\r\nG.XY\r\n");
}

std::string WithDataDir(std::string_view in, const std::string& dir) {
  static constexpr std::string_view kToken = "$DATA";
  std::string out;
  std::size_t pos = 0;
  for (std::size_t m; (m = in.find(kToken, pos)) != std::string_view::npos; pos = m + kToken.size()) {
    out.append(in.substr(pos, m - pos));
    out += dir;
  }
  out.append(in.substr(pos));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& dir = fuzz::Scratch();
  static const bool grids = (PutGrids(dir), true);
  (void)grids;
  fuzz::Put(dir, "T.PCT", WithDataDir(std::string_view(reinterpret_cast<const char*>(data), size), dir));
  return fuzz::Run(dir, [] {
    cfg.PCTfile = "T.PCT";
    ReadPCT();
    fuzz::Trace(cfg.SavePos == words::kYes ? "ReadPCT kept the position" : "ReadPCT", 0);
  });
}

// The grid checks and the loader must take any XY and F2D bytes: a message
// box or a run-time failure is all an input may cause.
//
// Input: one mode byte, then the XY file. When the XY bytes hold the marker
// line "%%F2D\n", the F2D file is what follows it; otherwise the F2D file is
// a valid header naming the XY file followed by the XY records, so that
// plain grid inputs reach the function pass too.
//   mode bits 0-1: style (0, 3 isolines, 1 tone picture, 2 grid only)
//   mode bit 2:    type 2 for the derived F2D file (else type 1)
//   mode bit 3:    a hand-edited level table
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_common.h"
#include "grid/files.h"
#include "grid/loader.h"

namespace {

constexpr std::string_view kMarker = "%%F2D\n";

// The bytes after the first two line ends (the records of an XY file).
std::string_view AfterHeader(std::string_view xy) {
  std::size_t pos = 0;
  for (int line = 0; line < 2; ++line) {
    pos = xy.find_first_of("\r\n", pos);
    if (pos == std::string_view::npos) return {};
    if (xy[pos] == '\r' && pos + 1 < xy.size() && xy[pos + 1] == '\n') ++pos;
    ++pos;
  }
  return xy.substr(pos);
}

void SetStyle(std::uint8_t mode) {
  switch (mode & 3) {
    case 1:
      cfg.Stl = words::kTone;
      break;
    case 2:
      cfg.Stl = words::kGrid;
      break;
    default:
      cfg.Stl = words::kIsolines;
      break;
  }
  if (mode & 8) {
    lev.EditIso = words::kEdited;
    lev.nISO = 3;
    lev.LevISO[1] = -1;
    lev.LevISO[2] = 0;
    lev.LevISO[3] = 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  const std::string_view in(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string& dir = fuzz::Scratch();
  static const bool drivers = (fuzz::PutDrivers(dir), true);
  (void)drivers;

  std::string_view xy = in;
  std::string f2d;
  if (std::size_t m = in.find(kMarker); m != std::string_view::npos) {
    xy = in.substr(0, m);
    f2d = std::string(in.substr(m + kMarker.size()));
  } else {
    f2d = std::string("fuzz\r\n") + ((mode & 4) ? "2" : "1") + "\r\nG.XY\r\n" + std::string(AfterHeader(xy));
  }
  fuzz::Put(dir, "G.XY", xy);
  fuzz::Put(dir, "G.F2D", f2d);

  return fuzz::Run(dir, [&] {
    SetStyle(mode);
    cfg.XYfile = "G.XY";
    cfg.Ffile = "G.F2D";
    // The silent checks of the file chooser, then the loader, which runs
    // its own checks with messages.
    ChkXY(false, 1);
    cfg.XYfile = "G.XY";
    ChkF(false, 1);
    cfg.XYfile = "G.XY";
    cfg.Ffile = "G.F2D";
    fuzz::Trace("Done", Done(11, 4));
  });
}

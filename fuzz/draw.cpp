// The draw run: a grid loaded as the grid reader loads it, then drawn as a
// build draws it (both styles, the grid over the isolines or not, a marked
// level), on one of the video modes.
#include <fstream>
#include <iterator>

#include "contour/contour.h"
#include "graphics_toolkit/gscr.h"
#include "graphics_toolkit/numtext_short.h"
#include "model/levels.h"
#include "model/state.h"
#include "pc/graph.h"
#include "readers.h"
#include "shell/phase.h"
#include "shell/state.h"

namespace fuzz {

namespace {

constexpr std::string_view kDrivers[] = {"EGA", "VGA", "SVGALO", "SVGAHI"};

// The real driver files: the modes they describe are drawn on.
void PutRealDrivers(const std::string& dir) {
  for (const char* n : {"egavga.bgi", "vesa16.bgi", "svga256.bgi"}) {
    std::ifstream in(std::string(ZERK_DRIVER_DIR) + "/" + n, std::ios::binary);
    std::ofstream(dir + "/" + n, std::ios::binary) << in.rdbuf();
  }
}

}  // namespace

void DrawInput(const std::uint8_t* data, std::size_t size) {
  const std::uint8_t mode = size > 0 ? data[0] : 0;
  LoadInput("draw", PutRealDrivers, data, size, [mode, size] {
    cfg.Grd = (mode & 16) ? words::kOn : words::kOff;
    cfg.Drv = std::string(kDrivers[(mode >> 6) & 3]);
    if (!Build()) return 0;
    pc::ResetGraphics();
    ResetGrphScr();
    ResetContour();
    ResetShell();
    SetGraphPhaseParams();
    if (!OpGr(gs.grDriver, gs.grMode, gs.bgiPath)) return 1;
    SetCprc();
    PlacePicture();
    PaintImage(cfg.Grd, sh.gwnd00);
    if ((mode & 32) && cfg.Stl == words::kIsolines && lev.nISO > 0)
      GetMarks(sh.gwnd00, static_cast<Single>(LevAt(static_cast<Integer>(1 + size % lev.nISO))), 14, 15);
    return 2;
  });
}

}  // namespace fuzz

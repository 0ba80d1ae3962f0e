// The draw run: a grid loaded as the grid reader loads it, then drawn as a
// build draws it (both styles, the grid over the isolines or not, a marked
// level), on one of the video modes; the render run writes that picture as
// zerk render writes its outputs.
#include <fstream>
#include <iterator>

#include "contour/contour.h"
#include "graphics_toolkit/gscr.h"
#include "graphics_toolkit/numtext_short.h"
#include "model/levels.h"
#include "model/state.h"
#include "pc/graph.h"
#include "readers.h"
#include "render/render.h"
#include "render/render_out.h"
#include "shell/phase.h"
#include "shell/shell.h"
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

// The picture of a loaded grid as a build draws it: 0 when the loader
// refused, 1 when the graphics mode did not open, 2 when it was drawn.
int DrawBuilt(std::uint8_t mode, std::size_t size) {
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
  PaintImage(cfg.Grd.Value(), sh.gwnd00);
  if ((mode & 32) && cfg.Stl == words::kIsolines && lev.nISO > 0)
    GetMarks(sh.gwnd00, static_cast<Single>(LevAt(static_cast<Integer>(1 + size % lev.nISO))), 14, 15);
  return 2;
}

}  // namespace

void DrawInput(const std::uint8_t* data, std::size_t size) {
  const std::uint8_t mode = size > 0 ? data[0] : 0;
  LoadInput("draw", PutRealDrivers, data, size, [mode, size] { return DrawBuilt(mode, size); });
}

void RenderInput(const std::uint8_t* data, std::size_t size) {
  const std::uint8_t out = size > 0 ? data[0] : 0;
  const std::uint8_t* rest = size > 0 ? data + 1 : data;
  const std::size_t n = size > 0 ? size - 1 : 0;
  const std::uint8_t mode = n > 0 ? rest[0] : 0;
  static constexpr const char* kExtensions[] = {".svg", ".geojson", ".csv", ".png", ".bmp"};
  static constexpr std::string_view kColours[] = {words::kBmpScreen, words::kBmpBW, "БЕЛО-ЧЕРНЫЙ"_866};
  LoadInput("render", PutRealDrivers, rest, n, [out, mode, n] {
    if (int drawn = DrawBuilt(mode, n); drawn != 2) return drawn;
    RenderOptions o;
    o.out = Scratch() + "/render/out" + kExtensions[(out & 7) % 5];
    o.legend = (out & 8) != 0;
    o.pixel_scale = 1 + ((out >> 4) & 3);
    cfg.BMPcolor = std::string(kColours[(out >> 6) % 3]);
    WriteRenderOutput(o, sh.gwnd00);
    return 3;
  });
}

}  // namespace fuzz

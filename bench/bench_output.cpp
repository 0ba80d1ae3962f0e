// Speed of the picture output: BMP export of a full SVGAHI screen, printing
// a full VGA picture into a file, and the cursor readout's nearest-node scan
// over a grid of 16000 nodes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "graphics_toolkit/bmp.h"
#include "graphics_toolkit/cursor.h"
#include "graphics_toolkit/gscr.h"
#include "graphics_toolkit/print.h"
#include "model/grid.h"
#include "pc/graph.h"
#include "pc/machine.h"

namespace {

// A front-end that never has keys: the benchmarks do not read any.
class NoKeys : public pc::Frontend {
 public:
  void WaitForKey() override { std::abort(); }
  void PollKeys() override {}
  void Tone(int, int) override {}
  void ModeChanged() override {}
};

void Open(Integer driver, Integer mode) {
  pc::ResetMachine();
  pc::ResetGraphics();
  pc::SetFrontend(std::make_unique<NoKeys>());
  ResetGrphScr();
  gs.grDriver = driver;
  gs.grMode = mode;
  if (!OpGr(driver, mode, ZERK_DRIVER_DIR)) std::abort();
  // Something in every colour, so the colour modes have work to do.
  const int mx = GetMaxX(), my = GetMaxY();
  for (int y = 0; y <= my; y += 3) {
    SetColor(y % GetMaxColorCount());
    Line(0, y, mx, my - y);
  }
}

std::string Scratch(const char* name) {
  return std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/zerk_bench_" +
         std::to_string(::getpid()) + "_" + name;
}

void BM_BmpFullSvgaHi(benchmark::State& state) {
  Open(SVGA, SVGAHi);
  const std::string file = Scratch("full.bmp");
  for (auto _ : state) Scr2Bmp(0, 0, GetMaxX(), GetMaxY(), file, true, 0, ToInt(GetMaxY() - 20), BmpMode::Screen);
  ::unlink(file.c_str());
  pc::SetFrontend(nullptr);
}
BENCHMARK(BM_BmpFullSvgaHi)->Unit(benchmark::kMillisecond);

void BM_PrintFullVgaToFile(benchmark::State& state) {
  Open(kDrvVGA, 2);
  const std::string file = Scratch("full.prn");
  const ViewPortType w{0, 0, GetMaxX(), GetMaxY(), true};
  for (auto _ : state) PrintScreen(w, 1, 0, 0, true, 0, ToInt(GetMaxY() - 20), file);
  ::unlink(file.c_str());
  pc::SetFrontend(nullptr);
}
BENCHMARK(BM_PrintFullVgaToFile)->Unit(benchmark::kMillisecond);

void BM_NearestNode16000(benchmark::State& state) {
  const int nx = 160, ny = 100;
  std::vector<Single> x(nx * ny + 1), y(nx * ny + 1);
  for (int j = 1; j <= ny; ++j)
    for (int i = 1; i <= nx; ++i) {
      x[NodeIndex(i, j, nx)] = static_cast<Single>(i * 1.5 + j * 0.1);
      y[NodeIndex(i, j, nx)] = static_cast<Single>(j * 2.0 - i * 0.05);
    }
  double px = 0;
  for (auto _ : state) {
    px = px > 200 ? 0 : px + 7.3;
    benchmark::DoNotOptimize(NearestNode(x.data(), y.data(), nx, ny, px, 100.0));
  }
}
BENCHMARK(BM_NearestNode16000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

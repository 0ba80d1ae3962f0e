// Drawing speed of the graphics device: a full screen of lines, and the
// segments of an isoline picture of a 16000-node grid with 60 levels.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "pc/graph.h"
#include "pc/machine.h"

namespace {

void OpenVga() {
  pc::ResetMachine();
  pc::ResetGraphics();
  Integer driver = kDrvVGA, mode = 2;
  InitGraph(driver, mode, ZERK_DRIVER_DIR);
  if (GraphResult() != grOk) std::abort();
}

void BM_FullScreenOfLines(benchmark::State& state) {
  OpenVga();
  const int mx = GetMaxX(), my = GetMaxY();
  for (auto _ : state) {
    SetColor(15);
    for (int x = 0; x <= mx; x += 2) Line(x, 0, mx - x, my);
    for (int y = 0; y <= my; y += 2) Line(0, y, mx, my - y);
    benchmark::DoNotOptimize(pc::Frame().pixels.data());
  }
}
BENCHMARK(BM_FullScreenOfLines)->Unit(benchmark::kMicrosecond);

struct Segment {
  int x1, y1, x2, y2;
};

// The segments that 60 levels of a smooth function cut out of the cells of a
// 160 x 100 grid spread over the picture window.
std::vector<Segment> IsolineSegments() {
  const int nx = 160, ny = 100, levels = 60;
  auto f = [](double x, double y) { return std::sin(x * 0.05) * std::cos(y * 0.07) + 0.002 * x; };
  std::vector<Segment> out;
  for (int l = 0; l < levels; ++l) {
    const double level = -1.0 + 2.3 * l / levels;
    for (int j = 0; j + 1 < ny; ++j)
      for (int i = 0; i + 1 < nx; ++i) {
        const double a = f(i, j), b = f(i + 1, j), c = f(i + 1, j + 1), d = f(i, j + 1);
        const double lo = std::min({a, b, c, d}), hi = std::max({a, b, c, d});
        if (level < lo || level >= hi) continue;
        const int px = 10 + i * 3, py = 10 + j * 4;
        out.push_back({px, py + 2, px + 3, py + 1});
      }
  }
  return out;
}

void BM_IsolinePicture(benchmark::State& state) {
  OpenVga();
  const std::vector<Segment> segs = IsolineSegments();
  SetViewPort(1, 2, 518, 448, true);
  for (auto _ : state) {
    for (std::size_t k = 0; k < segs.size(); ++k) {
      SetColor(k & 1 ? 4 : 9);
      Line(segs[k].x1, segs[k].y1, segs[k].x2, segs[k].y2);
    }
    benchmark::DoNotOptimize(pc::Frame().pixels.data());
  }
  state.counters["segments"] = static_cast<double>(segs.size());
}
BENCHMARK(BM_IsolinePicture)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

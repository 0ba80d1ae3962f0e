// Speed of the picture passes on the largest grid (200 x 80 nodes): the
// isoline picture with 60 levels, grid and outline; the tone picture; one
// positioning key with its redraw. Run from the repository root, or define
// ZERK_DATA_DIR and ZERK_DRIVER_DIR.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "bench_grid.h"
#include "contour/contour.h"
#include "graphics_toolkit/gscr.h"
#include "graphics_toolkit/numtext_short.h"
#include "model/grid.h"
#include "model/state.h"
#include "pc/graph.h"
#include "pc/machine.h"

#ifndef ZERK_DATA_DIR
#define ZERK_DATA_DIR "../shared/data"
#endif
#ifndef ZERK_DRIVER_DIR
#define ZERK_DRIVER_DIR "src/pc/drivers"
#endif

namespace {

// The picture window of the VGA mode inside its frame.
constexpr ViewPortType kWnd{1, 2, 518, 444, true};

using bench::Die;

void Setup(bool tone) {
  static bool graphics = false;
  if (!graphics) {
    Integer drv = kDrvVGA, mode = 2;
    InitGraph(drv, mode, ZERK_DRIVER_DIR);
    if (GraphResult() != grOk) Die("cannot open the graphics mode from " ZERK_DRIVER_DIR);
    SetCprc();
    AllocGrid();
    graphics = true;
  }
  bench::ReadXY(ZERK_DATA_DIR, "BIG.XY");
  bench::ReadF(ZERK_DATA_DIR, tone ? "BIGC.F2D" : "BIG.F2D", tone);
  cfg.Stl = std::string(tone ? words::kTone : words::kIsolines);
  cfg.Grd = std::string(words::kOn);
  cfg.Border = std::string(words::kOn);
  bench::EvenLevels60();
  for (int s = 0; s <= 8; ++s)
    lev.Bnd[s] = static_cast<Single>(lev.minFF + static_cast<Single>(s) * (lev.maxFF - lev.minFF) / 8);
  trf.sf = 1.0;
  ctr.sf0 = 1.0;
  SetImagePosition(trf.Op, trf.sl, trf.sf, kWnd, 0.8f, 0.1f, 0.1f);
}

void BM_IsolinePicture(benchmark::State& state) {
  Setup(false);
  for (auto _ : state) {
    PaintLImage(cfg.Grd.Value(), kWnd);
    benchmark::DoNotOptimize(pc::Frame().pixels.data());
  }
}
BENCHMARK(BM_IsolinePicture)->Unit(benchmark::kMillisecond);

void BM_TonePicture(benchmark::State& state) {
  Setup(true);
  for (auto _ : state) {
    PaintSImage(cfg.Stl.Value(), kWnd);
    benchmark::DoNotOptimize(pc::Frame().pixels.data());
  }
}
BENCHMARK(BM_TonePicture)->Unit(benchmark::kMillisecond);

// One arrow key as Image handles it: the move, the redraw and the panel.
void BM_PositionKey(benchmark::State& state) {
  Setup(false);
  SIS('3', kWnd);
  ViewPortType w1;
  SetGWnd(w1, kWnd.x2 + 10, kWnd.y1 + 30, GetMaxX(), kWnd.y2 - 1, true);
  bool right = true;
  for (auto _ : state) {
    PositionKey(right ? 77 : 75, cfg.Grd);
    right = !right;
    PaintImage(cfg.Grd.Value(), kWnd);
    contour::Info(w1);
    benchmark::DoNotOptimize(pc::Frame().pixels.data());
  }
}
BENCHMARK(BM_PositionKey)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

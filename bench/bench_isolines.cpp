// The joined isolines and the render outputs of BIG (200 x 80 nodes, 60
// levels, SVGAHI) in process: joining the cell segments into lines, and
// each output from the drawn picture. The data are loaded and drawn once,
// as "zerk render BIG.XY BIG.F2D --driver SVGAHI --levels 60" does.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "contour/isojoin.h"
#include "core/cp866.h"
#include "dos/dos.h"
#include "front/headless.h"
#include "graphics_toolkit/bmp.h"
#include "model/grid.h"
#include "model/state.h"
#include "pc/machine.h"
#include "render/geojson_out.h"
#include "render/png_out.h"
#include "render/render.h"
#include "render/render_out.h"
#include "render/svg_out.h"
#include "shell/state.h"
#include "text_toolkit/msgbox.h"

namespace {

// Handles message codes for the sink that LoadBig installs. It prints the code and ends the
// process with status 1, so it never returns and needs no char to give back.
char NoBox(Integer code) {
  std::fprintf(stderr, "bench_isolines: message %d\n", code);
  std::exit(1);
}

// Each benchmark calls this first, so whichever of them a filter picks finds the data loaded. The
// static flag makes later calls return at once, and all of them then work from the same global
// grid, settings and picture.
void LoadBig() {
  static bool done = false;
  if (done) return;
  done = true;
  dos::SetExeDir(cp866::FromUtf8(ZERK_HOME "/"));
  pc::SetFrontend(std::make_unique<front::HeadlessFrontend>(std::vector<front::ScriptEntry>{}, ""));
  // Static, so the sink outlives this call and NoBox stays in place while the benchmarks run.
  static MessageSinkScope sink(NoBox);
  RenderOptions o;
  o.xy = ZERK_BENCH_DATA "/BIG.XY";
  o.f2d = ZERK_BENCH_DATA "/BIG.F2D";
  o.out = "pic.svg";
  o.driver = "SVGAHI";
  o.levels = "60";
  // The working directory is kept across the render and put back afterwards, so later relative
  // paths resolve as before. The failure path exits the process and needs no restoring.
  const auto cwd = std::filesystem::current_path();
  try {
    RenderPicture(o);
  } catch (const RenderFailure& f) {
    std::fprintf(stderr, "bench_isolines: %s\n", f.text.c_str());
    std::exit(1);
  }
  std::filesystem::current_path(cwd);
}

void BM_JoinIsolinesBig60(benchmark::State& state) {
  LoadBig();
  IsoLinesType lines;
  for (auto _ : state) {
    JoinIsolines(lines);
    benchmark::DoNotOptimize(lines.points.data());
  }
  // Read after the loop, so the counts are those of the last round's join.
  state.counters["lines"] = static_cast<double>(lines.lines.size());
  state.counters["points"] = static_cast<double>(lines.points.size());
}
BENCHMARK(BM_JoinIsolinesBig60)->Unit(benchmark::kMillisecond);

void BM_GeoJsonBig60(benchmark::State& state) {
  LoadBig();
  IsoLinesType lines;
  // Joined once before the loop, so the time covers only building the text from finished lines.
  JoinIsolines(lines);
  std::size_t bytes = 0;
  for (auto _ : state) bytes = PictureGeoJson(lines).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_GeoJsonBig60)->Unit(benchmark::kMillisecond);

void BM_SvgBig60(benchmark::State& state) {
  LoadBig();
  IsoLinesType lines;
  JoinIsolines(lines);
  std::size_t bytes = 0;
  // Each round builds the whole text and drops it, keeping only its size for the counter.
  for (auto _ : state) bytes = PictureSvg(sh.gwnd00, BmpMode::Screen, false, lines).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SvgBig60)->Unit(benchmark::kMillisecond);

// Unlike the two text outputs, this one takes no joined lines: the window and the colour mode from
// the loaded settings are enough.
void BM_PngBig60(benchmark::State& state) {
  LoadBig();
  std::size_t bytes = 0;
  for (auto _ : state) bytes = PicturePng(sh.gwnd00, BmpModeOf(cfg.BMPcolor.Value()), 1).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PngBig60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

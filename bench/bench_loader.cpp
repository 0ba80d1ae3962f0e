// Loading the largest allowed grid (200 x 80 nodes) with its node values,
// progress window included, headless.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "front/headless.h"
#include "grid/loader.h"
#include "model/grid.h"
#include "model/state.h"
#include "pc/machine.h"
#include "settings/conf.h"
#include "text_toolkit/txtscr.h"

namespace {

// The driver files the loader checks, in a scratch program directory.
std::string DriverDir() {
  // A writable array, because mkdtemp replaces the X's in place. Its result points into this
  // array, so it is copied into a string before the array goes out of scope.
  char tmpl[] = "/tmp/zerk-bench-XXXXXX";
  std::string dir = mkdtemp(tmpl);
  for (const char* n : {"egavga.bgi", "vesa16.bgi", "svga256.bgi"}) std::ofstream(dir + "/" + n) << "BGI";
  return dir;
}

// Puts machine, text screen, front-end and settings back to a fresh start before each load. The
// cfg fields come after SetDefaults so that the defaults cannot replace them.
void Setup(const std::string& bgi, const char* f2d, std::string_view style) {
  pc::ResetMachine();
  ResetTxtScr();
  pc::SetFrontend(std::make_unique<front::HeadlessFrontend>(std::vector<front::ScriptEntry>{}, ""));
  InitTxtScr();
  SetDefaults(bgi + "/");
  cfg.dir = ZERK_BENCH_DATA;
  cfg.XYfile = "BIG.XY";
  cfg.Ffile = f2d;
  cfg.Stl = style;
  SetTxtColor(1, 14, 11, 4);
}

void Load(benchmark::State& state, const char* f2d, std::string_view style) {
  const std::string bgi = DriverDir();
  // The grid arrays are global and shared by the three benchmarks, so only the first one to run
  // allocates them.
  if (grd.X == nullptr) AllocGrid();
  for (auto _ : state) {
    // The reset is kept out of the measured time, leaving only the call to Done.
    state.PauseTiming();
    Setup(bgi, f2d, style);
    state.ResumeTiming();
    if (!Done(AnchorType{53, 1}, 11, 4)) state.SkipWithError("load failed");
  }
  std::filesystem::remove_all(bgi);
  // A constant, 200 x 80 = 16000, not a count taken from the load.
  state.counters["nodes"] = 16000;
}

void BM_LoadBigIsolines(benchmark::State& state) { Load(state, "BIG.F2D", words::kIsolines); }
// The cell-value file under the isoline style, where BM_LoadBigTone pairs the node-value file with
// the tone style.
void BM_LoadBigCellsIsolines(benchmark::State& state) { Load(state, "BIGC.F2D", words::kIsolines); }
void BM_LoadBigTone(benchmark::State& state) { Load(state, "BIG.F2D", words::kTone); }

}  // namespace

BENCHMARK(BM_LoadBigIsolines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBigCellsIsolines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBigTone)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

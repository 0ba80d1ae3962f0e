// The files menu in a data folder of 10 files and of 10 000 files: the grid
// files listed, the chosen one checked (its name in upper case, the file on
// disk in lower case), the function files listed and those of the grid
// selected by their third line. Each round sees the folder afresh (its time
// changed, as after a copy into it an hour ago), so each pays for one
// listing; BM_ListFolder is that listing alone. Compare
// BM_Chooser/10000 with 1.5 x BM_Chooser/10 + BM_ListFolder/10000.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "TxtScr/flist.h"
#include "grid/files.h"
#include "model/grid.h"
#include "model/state.h"
#include "settings/menu_files.h"

namespace {

// A folder of n files: three grids, five function files (four of the first
// grid), the rest other files.
std::string MakeFolder(int n) {
  char tmpl[] = "/tmp/zerk-bench-folder-XXXXXX";
  std::string dir = ::mkdtemp(tmpl);
  auto put = [&](const std::string& name, const std::string& text) { std::ofstream(dir + "/" + name) << text; };
  for (const char* g : {"grid", "other", "third"}) put(std::string(g) + ".xy", "grid\r\n3 2\r\n");
  for (int k = 1; k <= 5; ++k)
    put(std::string("f") + std::to_string(k) + ".f2d",
        "values\r\n1\r\n" + std::string(k < 5 ? "grid.xy" : "other.xy") + "\r\n");
  for (int k = 8; k < n; ++k) put("data" + std::to_string(k) + ".txt", "x");
  return dir;
}

// The folder changed an hour (and k seconds) ago: what was read of it before
// is stale.
void Age(const std::string& dir, long k) {
  const timespec t[2] = {{std::time(nullptr) - 3600 - k, 0}, {std::time(nullptr) - 3600 - k, 0}};
  ::utimensat(AT_FDCWD, dir.c_str(), t, 0);
}

void BM_Chooser(benchmark::State& state) {
  const std::string dir = MakeFolder(static_cast<int>(state.range(0)));
  AllocGrid();
  cfg.dir = dir;
  long round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Age(dir, ++round % 1000);
    state.ResumeTiming();
    FListType xy, all, sel;
    GetFList(cfg.dir, "*.XY", xy);
    cfg.XYfile = xy.FL[1];
    cfg.Ffile = std::string("?");
    if (ChkXY(false, 0) != 0) state.SkipWithError("the grid file was refused");
    GetFList(cfg.dir, "*.F2D", all);
    SelectF2D(cfg.dir, all, cfg.XYfile, sel);
    if (sel.n != 4) state.SkipWithError("the function files of the grid were not found");
  }
  std::system(("rm -rf " + dir).c_str());
}
BENCHMARK(BM_Chooser)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ListFolder(benchmark::State& state) {
  const std::string dir = MakeFolder(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    int n = 0;
    DIR* d = ::opendir(dir.c_str());
    while (dirent* e = ::readdir(d)) n += e->d_name[0] != 0;
    ::closedir(d);
    benchmark::DoNotOptimize(n);
  }
  std::system(("rm -rf " + dir).c_str());
}
BENCHMARK(BM_ListFolder)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

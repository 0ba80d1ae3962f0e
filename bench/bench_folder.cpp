// The files menu in a data folder of 10 files and of 10 000 files: the grid
// files listed, the chosen one checked (its name in upper case, the file on
// disk in lower case), the function files listed and those of the grid
// selected by their third line. Each round sees the folder afresh (its time
// changed, as after a copy into it an hour ago), so each pays for one
// listing; BM_ListFolder is that listing alone, BM_ListFolderBlocks the
// cheapest one, BM_ChooserListed the menu in a folder listed before. Compare
// BM_Chooser/10000 with 1.5 x BM_Chooser/10 + BM_ListFolder/10000 (or
// BM_ListFolderBlocks/10000). All of them use the same two folders; run with
// --benchmark_enable_random_interleaving=true for figures taken side by side.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <string>

#include "grid/files.h"
#include "model/grid.h"
#include "model/state.h"
#include "settings/menu_files.h"
#include "text_toolkit/flist.h"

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

// One folder of each size for all the benchmarks, so that they compare the
// same directory; removed at the end.
struct Folders {
  std::map<int, std::string> made;
  ~Folders() {
    for (const auto& [n, dir] : made) std::system(("rm -rf " + dir).c_str());
  }
  const std::string& Of(int n) {
    auto at = made.find(n);
    if (at == made.end()) at = made.emplace(n, MakeFolder(n)).first;
    return at->second;
  }
};
Folders folders;

// The folder changed an hour (and k seconds) ago: what was read of it before
// is stale.
void Age(const std::string& dir, long k) {
  const timespec t[2] = {{std::time(nullptr) - 3600 - k, 0}, {std::time(nullptr) - 3600 - k, 0}};
  ::utimensat(AT_FDCWD, dir.c_str(), t, 0);
}

void Choose(benchmark::State& state) {
  FListType xy, all, sel;
  GetFList(cfg.dir, "*.XY", xy);
  cfg.XYfile = xy.FL[1];
  cfg.Ffile = std::string("?");
  if (ChkXY(false, 0) != 0) state.SkipWithError("the grid file was refused");
  GetFList(cfg.dir, "*.F2D", all);
  SelectF2D(cfg.dir, all, cfg.XYfile, sel);
  if (sel.n != 4) state.SkipWithError("the function files of the grid were not found");
}

void BM_Chooser(benchmark::State& state) {
  const std::string& dir = folders.Of(static_cast<int>(state.range(0)));
  AllocGrid();
  cfg.dir = dir;
  long round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Age(dir, ++round % 1000);
    state.ResumeTiming();
    Choose(state);
  }
}
BENCHMARK(BM_Chooser)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ChooserListed(benchmark::State& state) {
  const std::string& dir = folders.Of(static_cast<int>(state.range(0)));
  AllocGrid();
  cfg.dir = dir;
  Age(dir, 0);
  for (auto _ : state) Choose(state);
}
BENCHMARK(BM_ChooserListed)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ListFolder(benchmark::State& state) {
  const std::string& dir = folders.Of(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    int n = 0;
    DIR* d = ::opendir(dir.c_str());
    while (dirent* e = ::readdir(d)) n += e->d_name[0] != 0;
    ::closedir(d);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_ListFolder)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same listing in blocks of entries straight from the system, without
// readdir's call per entry: the cheapest listing, and the stricter bound.
void BM_ListFolderBlocks(benchmark::State& state) {
  const std::string& dir = folders.Of(static_cast<int>(state.range(0)));
  alignas(dirent64) char block[32768];
  for (auto _ : state) {
    int n = 0;
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ssize_t got = 0;
    while ((got = ::getdents64(fd, block, sizeof block)) > 0)
      for (ssize_t at = 0; at < got; at += reinterpret_cast<const dirent64*>(block + at)->d_reclen)
        n += reinterpret_cast<const dirent64*>(block + at)->d_name[0] != 0;
    ::close(fd);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_ListFolderBlocks)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Whole processes as a user runs them: the start-up to the splash screen;
// the batch render of BIG by BIG.PCT (16000 nodes, 60 levels, SVGAHI, the
// picture drawn large, grid on) and of SMALL (600 nodes) with the same
// settings, to BMP and to PNG; and, for scale, gnuplot's PNG of the same
// contours when gnuplot is installed. Ratios hold within one run: run them
// in one go (--benchmark_repetitions for medians on a busy machine).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// In memory where the system has such a folder: the program makes each file
// durable (flushed, renamed, the folder flushed), which on a disk costs more
// than the render itself and says nothing of the program's speed; gnuplot
// writes to the same folder.
std::string TempDir(const char* what) {
  std::string tmpl = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm/zerk-bench-" : "/tmp/zerk-bench-";
  tmpl.append(what).append("-XXXXXX");
  return ::mkdtemp(tmpl.data());
}

// Runs argv in dir with stdout and stderr to /dev/null; its exit code, or -1.
int Run(const std::vector<std::string>& argv, const std::string& dir) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  ::posix_spawn_file_actions_init(&fa);
  ::posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  if (!dir.empty()) ::posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
  pid_t pid;
  int rc = ::posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
  ::posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double ChildrenCpuMs() {
  rusage ru{};
  ::getrusage(RUSAGE_CHILDREN, &ru);
  return static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 +
         static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
}

// The time column is each process's wall time; child_cpu_ms its CPU time.
void Repeat(benchmark::State& state, const std::vector<std::string>& argv, const std::string& dir, int want) {
  const double cpu0 = ChildrenCpuMs();
  for (auto _ : state) {
    if (Run(argv, dir) != want) {
      state.SkipWithError(("unexpected exit of " + argv[0]).c_str());
      break;
    }
  }
  if (state.iterations() > 0)
    state.counters["child_cpu_ms"] = (ChildrenCpuMs() - cpu0) / static_cast<double>(state.iterations());
}

bool HaveData(benchmark::State& state) {
  if (::access(ZERK_BENCH_DATA "/BIG.PCT", R_OK) == 0) return true;
  state.SkipWithError("no BIG.PCT in " ZERK_BENCH_DATA " (set ZERK_BENCH_DATA)");
  return false;
}

// zerk render of a data set to a file of the given extension: BIG by its
// task (drawn large, grid on), the others from their files with the same
// settings.
void Render(benchmark::State& state, const std::string& set, const std::string& ext) {
  if (!HaveData(state)) return;
  const std::string out = TempDir("render"), data = ZERK_BENCH_DATA "/" + set;
  std::vector<std::string> argv = {ZERK_EXE, "render"};
  if (set == "BIG") {
    argv.push_back(data + ".PCT");
  } else {
    argv.insert(argv.end(), {data + ".XY", data + ".F2D", "--driver", "SVGAHI", "--levels", "60", "--grid", "on"});
  }
  argv.insert(argv.end(), {"-o", out + "/" + set + "." + ext, "--home", ZERK_HOME});
  Repeat(state, argv, "", 0);
  std::system(("rm -rf " + out).c_str());
}

// The tokens of a data file after its header lines.
std::vector<std::string> Records(const std::string& path, int header_lines) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  for (int k = 0; k < header_lines; ++k) std::getline(in, line);
  std::vector<std::string> out;
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

// gnuplot's picture of the same contours: 60 levels between the extremes
// (as the program's AUTO levels) over the grid's mesh, a 1024x768 PNG.
void Gnuplot(benchmark::State& state, const std::string& set) {
  if (!HaveData(state)) return;
  if (Run({"gnuplot", "-e", "exit"}, "") != 0) {
    state.SkipWithError("gnuplot is not installed");
    return;
  }
  const std::string dir = TempDir("gnuplot");
  const std::vector<std::string> xy = Records(ZERK_BENCH_DATA "/" + set + ".XY", 1);
  const std::vector<std::string> f = Records(ZERK_BENCH_DATA "/" + set + ".F2D", 3);
  const int nx = xy.size() >= 2 ? std::stoi(xy[0]) : 0, ny = xy.size() >= 2 ? std::stoi(xy[1]) : 0;
  if (nx <= 0 || ny <= 0 || xy.size() < 2u + 2u * nx * ny || f.size() < 1u * nx * ny) {
    state.SkipWithError(("cannot read " + set + ".XY and " + set + ".F2D").c_str());
    return;
  }
  double lo = 1e300, hi = -1e300;
  std::ofstream grid(dir + "/data.dat");
  for (int i = 0; i < nx; ++i) {
    for (int j = 0; j < ny; ++j) {
      const int r = i * ny + j;
      const double v = std::stod(f[r]);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
      grid << xy[2 + 2 * r] << ' ' << xy[3 + 2 * r] << ' ' << f[r] << '\n';
    }
    grid << '\n';
  }
  grid.close();
  const double step = (hi - lo) / 61;
  std::ostringstream gp;
  gp << "set terminal png size 1024,768\nset output '" << dir << "/out.png'\nset view map\n"
     << "set contour base\nset cntrparam levels incremental " << lo + step << ", " << step << ", " << hi - step / 2
     << "\nunset key\nsplot '" << dir << "/data.dat' using 1:2:3 with lines\n";
  std::ofstream(dir + "/plot.gp") << gp.str();
  Repeat(state, {"gnuplot", dir + "/plot.gp"}, dir, 0);
  std::system(("rm -rf " + dir).c_str());
}

// A headless start up to the splash screen, which waits for a key: the
// empty script ends the run there (exit code 3).
void BM_StartUpToSplash(benchmark::State& state) {
  const std::string dir = TempDir("start");
  std::ofstream(dir + "/empty") << "# nothing\n";
  Repeat(state, {ZERK_EXE, "--home", ZERK_HOME, "--script", dir + "/empty"}, "", 3);
  std::system(("rm -rf " + dir).c_str());
}
BENCHMARK(BM_StartUpToSplash)->Unit(benchmark::kMillisecond)->UseRealTime();

const int kRegistered = [] {
  for (const char* set : {"BIG", "SMALL"}) {
    for (const char* ext : {"bmp", "png"})
      benchmark::RegisterBenchmark((std::string("BM_Render/") + set + "/" + ext).c_str(), Render, set, ext)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    benchmark::RegisterBenchmark((std::string("BM_Gnuplot/") + set + "/png").c_str(), Gnuplot, set)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  return 0;
}();

}  // namespace

BENCHMARK_MAIN();

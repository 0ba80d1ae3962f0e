// Whole processes as a user runs them: the batch render of BIG.PCT (16000
// nodes, 60 levels, SVGAHI, the picture drawn large, grid on) to BMP, the
// start-up to the splash screen, and, for scale, gnuplot's PNG of the same
// contours when gnuplot is installed (run the benchmarks in one go: the
// ratios hold within one run).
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

std::string TempDir(const char* what) {
  std::string tmpl = "/tmp/zerk-bench-";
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
  if (state.iterations() > 0) state.counters["child_cpu_ms"] = (ChildrenCpuMs() - cpu0) / static_cast<double>(state.iterations());
}

// The render as the data folder's README gives it: from that folder.
void BM_RenderBigPctToBmp(benchmark::State& state) {
  const std::string out = TempDir("render");
  if (::access(ZERK_BENCH_DATA "/BIG.PCT", R_OK) != 0) {
    state.SkipWithError("no BIG.PCT in " ZERK_BENCH_DATA " (set ZERK_BENCH_DATA)");
    return;
  }
  Repeat(state, {ZERK_EXE, "render", "BIG.PCT", "-o", out + "/BIG.BMP", "--home", ZERK_HOME}, ZERK_BENCH_DATA, 0);
  std::system(("rm -rf " + out).c_str());
}
BENCHMARK(BM_RenderBigPctToBmp)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The tokens of a data file after its header lines.
std::vector<std::string> Records(const std::string& path, int header_lines) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  for (int k = 0; k < header_lines; ++k) std::getline(in, line);
  std::vector<std::string> out;
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

// gnuplot's contour picture of BIG: the same 60 levels between the extremes
// (as the program's AUTO levels), 1024x768 PNG, the grid in gnuplot's form.
void BM_GnuplotBigToPng(benchmark::State& state) {
  if (Run({"gnuplot", "-e", "exit"}, "") != 0) {
    state.SkipWithError("gnuplot is not installed");
    return;
  }
  const std::string dir = TempDir("gnuplot");
  const std::vector<std::string> xy = Records(ZERK_BENCH_DATA "/BIG.XY", 2);
  const std::vector<std::string> f = Records(ZERK_BENCH_DATA "/BIG.F2D", 3);
  const int nx = 200, ny = 80;
  if (xy.size() < 2u * nx * ny || f.size() < 1u * nx * ny) {
    state.SkipWithError("cannot read BIG.XY and BIG.F2D");
    return;
  }
  double lo = 1e300, hi = -1e300;
  std::ofstream grid(dir + "/big.dat");
  for (int i = 0; i < nx; ++i) {
    for (int j = 0; j < ny; ++j) {
      const int r = i * ny + j;
      const double v = std::stod(f[r]);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
      grid << xy[2 * r] << ' ' << xy[2 * r + 1] << ' ' << f[r] << '\n';
    }
    grid << '\n';
  }
  grid.close();
  const double step = (hi - lo) / 61;
  std::ostringstream gp;
  gp << "set terminal png size 1024,768\nset output '" << dir << "/big.png'\nset view map\nunset surface\n"
     << "set contour base\nset cntrparam levels incremental " << lo + step << ", " << step << ", "
     << hi - step / 2 << "\nunset key\nsplot '" << dir << "/big.dat' using 1:2:3 with lines\n";
  std::ofstream(dir + "/big.gp") << gp.str();
  Repeat(state, {"gnuplot", dir + "/big.gp"}, dir, 0);
  std::system(("rm -rf " + dir).c_str());
}
BENCHMARK(BM_GnuplotBigToPng)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A headless start up to the splash screen, which waits for a key: the
// empty script ends the run there (exit code 3).
void BM_StartUpToSplash(benchmark::State& state) {
  const std::string dir = TempDir("start");
  std::ofstream(dir + "/empty") << "# nothing\n";
  Repeat(state, {ZERK_EXE, "--home", ZERK_HOME, "--script", dir + "/empty"}, "", 3);
  std::system(("rm -rf " + dir).c_str());
}
BENCHMARK(BM_StartUpToSplash)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();

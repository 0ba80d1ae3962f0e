// Whole processes of the renderer's outputs, side by side: BIG (16000
// nodes) with 60 levels to GeoJSON and to SVG, and the picture task BIG.PCT
// to PNG and to BMP (the PNG should cost at most 1.3 times the BMP). Where
// python3 has contourpy and matplotlib (Debian's python3-contourpy,
// python3-matplotlib) the same jobs done with them run as peers.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The outputs go to a folder in memory where there is one: every file the
// program writes is flushed to its disk before it is renamed over the old
// one, and a disk's flush takes what the disk takes, not what the program
// does. The "disk" cases write to TMPDIR (or /tmp) instead.
// A folder of its own under parent, removed when the benchmark ends.
std::string MakeDir(const std::string& parent) {
  struct Folders {
    std::vector<std::string> made;
    ~Folders() {
      std::error_code ec;
      for (const auto& d : made) std::filesystem::remove_all(d, ec);
    }
  };
  static Folders folders;
  std::string tmpl = parent + "/zerk-bench-outputs-XXXXXX";
  if (!::mkdtemp(tmpl.data())) return {};
  folders.made.push_back(tmpl);
  return tmpl;
}
std::string WorkDir(bool disk = false) {
  static const std::string ram = ::access("/dev/shm", W_OK) == 0 ? MakeDir("/dev/shm") : std::string();
  static const std::string tmp = MakeDir(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
  return disk || ram.empty() ? tmp : ram;
}

bool Run(const std::vector<std::string>& args, bool quiet = true) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  if (quiet) posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", 0x1 /* O_WRONLY */, 0);
  pid_t pid;
  const int rc = ::posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return false;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Loop(benchmark::State& state, const std::vector<std::string>& args) {
  if (!Run(args, false)) {
    state.SkipWithError("the command failed");
    return;
  }
  for (auto _ : state) Run(args);
}

std::vector<std::string> Zerk(const std::string& out, bool disk) {
  return {ZERK_EXE,
          "render",
          ZERK_BENCH_DATA "/BIG.XY",
          ZERK_BENCH_DATA "/BIG.F2D",
          "--driver",
          "SVGAHI",
          "--levels",
          "60",
          "-o",
          WorkDir(disk) + "/" + out,
          "--home",
          ZERK_HOME};
}

void BM_ZerkGeoJson(benchmark::State& state) { Loop(state, Zerk("lines.geojson", state.range(0) != 0)); }
void BM_ZerkSvg(benchmark::State& state) { Loop(state, Zerk("pic.svg", state.range(0) != 0)); }
void BM_ZerkTaskBmp(benchmark::State& state) {
  Loop(state, {ZERK_EXE, "render", ZERK_BENCH_DATA "/BIG.PCT", "-o", WorkDir() + "/big.bmp", "--home", ZERK_HOME});
}
void BM_ZerkTaskPng(benchmark::State& state) {
  Loop(state, {ZERK_EXE, "render", ZERK_BENCH_DATA "/BIG.PCT", "-o", WorkDir() + "/big.png", "--home", ZERK_HOME});
}

// The peers: the same lines by contourpy written with json, and
// matplotlib's contour of 60 levels to SVG.
const char kPeerLines[] = R"(
import sys, json, numpy as np, contourpy
def rd(p):
    return open(p, 'rb').read().split(b'\n')
xy = rd(sys.argv[1]); nx, ny = map(int, xy[1].split()[:2])
a = np.array([l.split()[:2] for l in xy[2:2 + nx * ny]], dtype=float).reshape(nx, ny, 2)
f = np.array([l.split()[0] for l in rd(sys.argv[2])[3:3 + nx * ny]], dtype=float).reshape(nx, ny)
gen = contourpy.contour_generator(a[..., 0], a[..., 1], f, line_type='Separate')
lv = np.linspace(f.min(), f.max(), 60)
feats = []
for k, v in enumerate(lv):
    for line in gen.lines(v):
        feats.append({'type': 'Feature', 'properties': {'level': float(v), 'index': k + 1},
                      'geometry': {'type': 'LineString', 'coordinates': line.tolist()}})
json.dump({'type': 'FeatureCollection', 'features': feats}, open(sys.argv[3], 'w'))
)";

const char kPeerSvg[] = R"(
import sys, numpy as np, matplotlib
matplotlib.use('svg')
import matplotlib.pyplot as plt
def rd(p):
    return open(p, 'rb').read().split(b'\n')
xy = rd(sys.argv[1]); nx, ny = map(int, xy[1].split()[:2])
a = np.array([l.split()[:2] for l in xy[2:2 + nx * ny]], dtype=float).reshape(nx, ny, 2)
f = np.array([l.split()[0] for l in rd(sys.argv[2])[3:3 + nx * ny]], dtype=float).reshape(nx, ny)
plt.figure(figsize=(10.24, 7.68))
plt.contour(a[..., 0], a[..., 1], f, levels=60)
plt.savefig(sys.argv[3])
)";

std::vector<std::string> Peer(const char* script, const std::string& out) {
  const std::string path = WorkDir() + "/" + out + ".py";
  std::ofstream(path) << script;
  return {::access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3", path, ZERK_BENCH_DATA "/BIG.XY",
          ZERK_BENCH_DATA "/BIG.F2D", WorkDir() + "/" + out};
}

void BM_PeerContourpyGeoJson(benchmark::State& state) { Loop(state, Peer(kPeerLines, "peer.geojson")); }
void BM_PeerMatplotlibSvg(benchmark::State& state) { Loop(state, Peer(kPeerSvg, "peer.svg")); }

}  // namespace

BENCHMARK(BM_ZerkGeoJson)->Unit(benchmark::kMillisecond)->ArgName("disk")->Arg(0)->Arg(1);
BENCHMARK(BM_PeerContourpyGeoJson)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ZerkSvg)->Unit(benchmark::kMillisecond)->ArgName("disk")->Arg(0)->Arg(1);
BENCHMARK(BM_PeerMatplotlibSvg)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ZerkTaskBmp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZerkTaskPng)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

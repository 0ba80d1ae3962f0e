#include "readers.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string_view>

#include "core/rt.h"
#include "grid/files.h"
#include "grid/loader.h"
#include "grid/readers.h"
#include "model/grid.h"
#include "model/state.h"
#include "pc/keys.h"
#include "pc/machine.h"
#include "settings/conf.h"
#include "settings/pct.h"
#include "text_toolkit/txtscr.h"

namespace fuzz {

namespace {

Outcome g_last;
bool g_keep_screens = false;

// A reader that asks for more keys than one input can explain ends like a
// used-up key script.
constexpr int kMaxWaits = 32;
// The place of "Построить" on the main screen, below which the loader's
// progress window opens.
constexpr AnchorType kBuildItem{51, 1};

// Answers each wait for a key with Enter.
class EnterFrontend : public pc::Frontend {
 public:
  void WaitForKey() override {
    if (g_keep_screens) g_last.screens.push_back(pc::TextScreenUtf8());
    if (++g_last.boxes > kMaxWaits) throw ProgramExit{3};
    pc::M().kbd.queue.push_back(key::kEnterStroke);
  }
  void PollKeys() override {}
  void Tone(int, int) override {}
  void ModeChanged() override {}
};

EnterFrontend* g_front = nullptr;

// Installs the front-end unless it is the current one already.
void UseFront() {
  if (g_front != nullptr && &pc::FE() == g_front) return;
  auto fe = std::make_unique<EnterFrontend>();
  g_front = fe.get();
  pc::SetFrontend(std::move(fe));
}

std::string g_scratch;

void RemoveScratch() {
  std::error_code ec;
  if (!g_scratch.empty()) std::filesystem::remove_all(g_scratch, ec);
}

// The directory of one reader inside the scratch directory, made on first
// use; ready once its fixed files are written.
struct HomeType {
  std::string path;
  bool ready = false;
};

HomeType& Home(const std::string& reader) {
  static std::map<std::string, HomeType> homes;
  HomeType& h = homes[reader];
  if (h.path.empty()) {
    h.path = Scratch() + "/" + reader;
    std::filesystem::create_directory(h.path);
  }
  return h;
}

void Put(const std::string& dir, const std::string& name, std::string_view bytes) {
  std::ofstream(dir + "/" + name, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Program start for one input: a fresh machine, text toolkit, settings and
// grid arrays; home is the program's and the data directory.
void Start(const std::string& home) {
  pc::ResetMachine();
  UseFront();
  g_last = Outcome{};
  ResetTxtScr();
  InitTxtScr();
  ResetProgramState();
  ResetGrid();
  AllocGrid();
  SetDefaults(home + "/");
  cfg.dir = home;
}

// ZERK_FUZZ_TRACE set: each run's outcome on stderr, to see by hand which
// paths the seeds reach.
void Trace() {
  static const bool on = std::getenv("ZERK_FUZZ_TRACE") != nullptr;
  static const char* const kKinds[] = {"returned", "run-time failure", "program exit"};
  if (on) std::fprintf(stderr, "[fuzz] %s %d, %d boxes\n", kKinds[g_last.kind], g_last.code, g_last.boxes);
}

// Runs one reader; fn returns the code of a reader that returned.
template <typename Fn>
void Run(const std::string& home, Fn fn) {
  Start(home);
  try {
    g_last.code = fn();
  } catch (const RunError& e) {
    g_last.kind = Outcome::kRunError;
    g_last.code = e.code;
  } catch (const ProgramExit& e) {
    g_last.kind = Outcome::kProgramExit;
    g_last.code = e.code;
  }
  FreeGrid();
  Trace();
}

std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// --- grid ---------------------------------------------------------------

constexpr std::string_view kMarker = "%%F2D\n";

// The bytes after the first two line ends (the records of an XY file).
std::string_view AfterHeader(std::string_view xy) {
  std::size_t pos = 0;
  for (int line = 0; line < 2; ++line) {
    pos = xy.find_first_of("\r\n", pos);
    if (pos == std::string_view::npos) return {};
    if (xy[pos] == '\r' && pos + 1 < xy.size() && xy[pos + 1] == '\n') ++pos;
    ++pos;
  }
  return xy.substr(pos);
}

void SetGridMode(std::uint8_t mode) {
  switch (mode & 3) {
    case 1: cfg.Stl = words::kTone; break;
    case 2: cfg.Stl = words::kGrid; break;
    default: cfg.Stl = words::kIsolines; break;
  }
  if (mode & 8) {
    lev.EditIso = words::kEdited;
    lev.nISO = 3;
    lev.LevISO[1] = -1;
    lev.LevISO[2] = 0;
    lev.LevISO[3] = 1;
  }
  cfg.XYfile = "G.XY";
  cfg.Ffile = "G.F2D";
}

void PutDrivers(const std::string& dir) {
  for (const char* n : {"egavga.bgi", "vesa16.bgi", "svga256.bgi"}) Put(dir, n, "BGI");
}

// --- PCT ------------------------------------------------------------------

void PutGrids(const std::string& dir) {
  std::string xy = "grid 6 by 6\r\n6 6\r\n";
  std::string f1 = "nodes\r\n1\r\nG.XY\r\n";
  std::string f2 = "cells\r\n2\r\ng.xy\r\n";
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) {
      xy += std::to_string(i) + " " + std::to_string(j) + "\r\n";
      f1 += std::to_string(i * j) + "\r\n";
      if (i < 6 && j < 6) f2 += std::to_string(i - j) + "\r\n";
    }
  Put(dir, "G.XY", xy);
  Put(dir, "G.F2D", f1);
  Put(dir, "C.F2D", f2);
  Put(dir, "BIG.XY", "too big\r\n161 100\r\n");
  Put(dir, "BAD.XY", "bad size\r\n6,6\r\n");
  Put(dir, "OTHER.F2D", "other grid\r\n1\r\nBIG.XY\r\n");
  Put(dir, "BAD.F2D", "bad type\r\nx\r\nG.XY\r\n");
}

std::string WithDataDir(std::string_view in, const std::string& dir) {
  static constexpr std::string_view kToken = "$DATA";
  std::string out;
  std::size_t pos = 0;
  for (std::size_t m; (m = in.find(kToken, pos)) != std::string_view::npos; pos = m + kToken.size()) {
    out.append(in.substr(pos, m - pos));
    out += dir;
  }
  out.append(in.substr(pos));
  return out;
}

}  // namespace

const Outcome& Last() { return g_last; }
void KeepScreens(bool on) { g_keep_screens = on; }

const std::string& Scratch() {
  if (g_scratch.empty()) {
    char tmpl[] = "/tmp/zerk-fuzz-XXXXXX";
    if (mkdtemp(tmpl) == nullptr) std::abort();
    g_scratch = tmpl;
    std::atexit(RemoveScratch);
  }
  return g_scratch;
}

void LoadInput(const std::string& home_name, void (*put_fixed)(const std::string& dir), const std::uint8_t* data,
               std::size_t size, const std::function<int()>& load) {
  // No bytes at all: an empty XY file in the isoline style.
  const std::uint8_t mode = size > 0 ? data[0] : 0;
  const std::string_view in = size > 0 ? Bytes(data + 1, size - 1) : std::string_view{};
  std::string_view xy = in;
  std::string f2d;
  if (std::size_t m = in.find(kMarker); m != std::string_view::npos) {
    xy = in.substr(0, m);
    f2d = std::string(in.substr(m + kMarker.size()));
  } else {
    f2d = std::string("fuzz\r\n") + ((mode & 4) ? "2" : "1") + "\r\nG.XY\r\n" + std::string(AfterHeader(xy));
  }
  HomeType& home = Home(home_name);
  if (!home.ready) put_fixed(home.path);
  home.ready = true;
  Put(home.path, "G.XY", xy);
  Put(home.path, "G.F2D", f2d);
  Run(home.path, [&] {
    SetGridMode(mode);
    // The silent checks of the file chooser; the loader runs them again
    // with messages.
    ChkXY(false, 1);
    cfg.XYfile = "G.XY";
    ChkF(false, 1);
    cfg.XYfile = "G.XY";
    cfg.Ffile = "G.F2D";
    return load();
  });
}

bool Build() { return Done(kBuildItem, 11, 4); }

void GridInput(const std::uint8_t* data, std::size_t size) {
  LoadInput("grid", PutDrivers, data, size, [] { return Build() ? 1 : 0; });
}

void ConfInput(const std::uint8_t* data, std::size_t size) {
  const std::string& home = Home("conf").path;
  if (size == 0) {
    std::error_code ec;
    std::filesystem::remove(home + "/config.zrk", ec);
  } else {
    Put(home, "config.zrk", Bytes(data, size));
  }
  Run(home, [] {
    ReadConf();
    // What the shut-down would write back from the values read.
    ConfLines();
    return cfg.ConfigExist ? 1 : 0;
  });
}

void PctInput(const std::uint8_t* data, std::size_t size) {
  HomeType& home = Home("pct");
  if (!home.ready) {
    PutDrivers(home.path);
    PutGrids(home.path);
  }
  home.ready = true;
  Put(home.path, "T.PCT", WithDataDir(Bytes(data, size), home.path));
  Run(home.path, [] {
    cfg.PCTfile = "T.PCT";
    ReadPCT();
    if (cfg.SavePos != words::kYes) return 0;
    // The build that follows: the loader and the levels on what was read.
    return Done(kBuildItem, 11, 4) ? 2 : 1;
  });
}

void CoreInput(const std::uint8_t* data, std::size_t size) {
  static auto X = std::make_unique<HFldType>(), Y = std::make_unique<HFldType>(), F = std::make_unique<HFldType>();
  g_last = Outcome{};
  const std::string bytes(Bytes(data, size));
  GridState g;
  g.X = X.get();
  g.Y = Y.get();
  g.F = F.get();
  Byte type = 0;
  Single mn = 0, mx = 0;
  SettingsState c;
  LevelState l;
  TransformState t;
  const auto none = [](long, long) {};
  auto run = [&](auto reader) {
    dos::TextFile f;
    f.ResetFrom(bytes);
    try {
      if (reader(f) == 0) ++g_last.code;
      g_last.kind = Outcome::kReturned;
    } catch (const RunError&) {
      g_last.kind = Outcome::kRunError;
    }
  };
  bool usable = false;
  run([&](dos::TextFile& f) {
    const Integer code = ReadXYHeader(f, g);
    usable = code == 0;
    return code;
  });
  if (usable) run([&](dos::TextFile& f) { return ReadXYNodes(f, g, none); });
  run([&](dos::TextFile& f) { return ReadF2DHeader(f, "G.XY", g, type); });
  if (!usable) g.nX = g.nY = 2;
  run([&](dos::TextFile& f) { return ReadFValues(f, g, type, mn, mx, none); });
  run([&](dos::TextFile& f) { return ReadConfSettings(f, c); });
  run([&](dos::TextFile& f) { return ReadPCTSettings(f, c, l, t); });
  Trace();
}

}  // namespace fuzz

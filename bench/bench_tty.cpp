// CPU of one positioning key in the terminal, from the key to the finished
// frame on the terminal: BIG with 60 levels in the 1024x768 mode, the
// picture redrawn, its panel written, and the frame presented to a 200x60
// terminal (a pseudo-terminal whose far end a thread drains), in Braille
// cells with the texts as characters, as sixel and as a kitty image. The CPU column is this
// thread's: the program's share, not the terminal's. Also the present alone.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "bench_grid.h"
#include "contour/contour.h"
#include "front/front.h"
#include "front/window_host.h"
#include "graphics_toolkit/gscr.h"
#include "graphics_toolkit/numtext_short.h"
#include "model/grid.h"
#include "model/state.h"
#include "pc/graph.h"
#include "pc/machine.h"

namespace {

ViewPortType g_wnd, g_panel;
int g_master = -1;

using bench::Die;

// The terminal: a pseudo-terminal of 200x60 cells of 8x16 pixels on
// standard input and output; the benchmark's report goes to the old
// standard output.
int TakeTerminal() {
  g_master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (g_master < 0 || ::grantpt(g_master) != 0 || ::unlockpt(g_master) != 0) Die("no pseudo-terminal");
  winsize ws{};
  ws.ws_col = 200;
  ws.ws_row = 60;
  ws.ws_xpixel = 1600;
  ws.ws_ypixel = 960;
  ::ioctl(g_master, TIOCSWINSZ, &ws);
  int slave = ::open(::ptsname(g_master), O_RDWR);
  if (slave < 0) Die("cannot open the pseudo-terminal");
  int report = ::dup(STDOUT_FILENO);
  ::dup2(slave, STDIN_FILENO);
  ::dup2(slave, STDOUT_FILENO);
  ::close(slave);
  std::thread([] {
    char buf[1 << 16];
    while (::read(g_master, buf, sizeof buf) > 0) {
    }
  }).detach();
  return report;
}

void OpenScreen(const char* graphics) {
  ::setenv("ZERK_GRAPHICS", graphics, 1);
  ::setenv("TERM", "xterm-256color", 1);
  // The terminal front-end refuses a locale that is not UTF-8.
  ::setenv("LC_ALL", "C.UTF-8", 1);
  pc::SetFrontend(nullptr);
  std::string error;
  auto fe = front::CreateInteractive("tty", front::WindowOptions{}, error);
  if (!fe) Die(error);
  pc::SetFrontend(std::move(fe));
  Integer drv = InstallUserDriver("SVGA256"), mode = 4;
  InitGraph(drv, mode, ZERK_DRIVER_DIR);
  if (GraphResult() != grOk) Die("cannot open the 1024x768 mode from " ZERK_DRIVER_DIR);
  static bool loaded = false;
  if (!loaded) {
    SetCprc();
    AllocGrid();
    bench::ReadXY(ZERK_BENCH_DATA, "BIG.XY");
    bench::ReadF(ZERK_BENCH_DATA, "BIG.F2D", false);
    loaded = true;
  }
  cfg.Stl = std::string(words::kIsolines);
  cfg.Grd = std::string(words::kOff);
  cfg.Border = std::string(words::kOn);
  bench::EvenLevels60();
  trf.sf = 1.0;
  ctr.sf0 = 1.0;
  // The picture window inside its frame, and the panel beside it.
  g_wnd = ViewPortType{1, 2, static_cast<Integer>(GetMaxX() - 121), static_cast<Integer>(GetMaxY() - 35), true};
  SetImagePosition(trf.Op, trf.sl, trf.sf, g_wnd, 0.8f, 0.1f, 0.1f);
  SIS('3', g_wnd);
  SetGWnd(g_panel, ToInt(g_wnd.x2 + 10), ToInt(g_wnd.y1 + 30), GetMaxX(), ToInt(g_wnd.y2 - 1), true);
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  SetColor(7);
  OutTextXY(0, GetMaxY() - 20, "[Esc] - exit.   [Arrows] - move.   [+,-] - scale X,Y.");
  PaintImage(cfg.Grd.Value(), g_wnd);
  contour::Info(g_panel);
}

// The program waits for the next key: the frame is presented, then the key
// (already typed) is read.
void PresentAndTakeKey() {
  [[maybe_unused]] ssize_t n = ::write(g_master, "x", 1);
  pc::FE().WaitForKey();
  pc::M().kbd.queue.clear();
}

void KeyToFrame(benchmark::State& state, const char* graphics) {
  OpenScreen(graphics);
  PresentAndTakeKey();
  bool right = true;
  for (auto _ : state) {
    PositionKey(right ? 77 : 75, cfg.Grd);
    right = !right;
    PaintImage(cfg.Grd.Value(), g_wnd);
    contour::Info(g_panel);
    PresentAndTakeKey();
  }
  CloseGraph();
  PresentAndTakeKey();
}

void BM_KeyToFrameText(benchmark::State& state) { KeyToFrame(state, "text"); }
BENCHMARK(BM_KeyToFrameText)->Unit(benchmark::kMillisecond);

void BM_KeyToFrameSixel(benchmark::State& state) { KeyToFrame(state, "sixel"); }
BENCHMARK(BM_KeyToFrameSixel)->Unit(benchmark::kMillisecond);

void BM_KeyToFrameKitty(benchmark::State& state) { KeyToFrame(state, "kitty"); }
BENCHMARK(BM_KeyToFrameKitty)->Unit(benchmark::kMillisecond);

// The present alone: one pixel changed, so that every frame differs.
void PresentOnly(benchmark::State& state, const char* graphics) {
  OpenScreen(graphics);
  PresentAndTakeKey();
  for (auto _ : state) {
    PutPixel(600, 700, GetPixel(600, 700) ^ 1);
    pc::FE().Touched();
    PresentAndTakeKey();
  }
  CloseGraph();
  PresentAndTakeKey();
}

void BM_PresentText(benchmark::State& state) { PresentOnly(state, "text"); }
BENCHMARK(BM_PresentText)->Unit(benchmark::kMillisecond);

void BM_PresentSixel(benchmark::State& state) { PresentOnly(state, "sixel"); }
BENCHMARK(BM_PresentSixel)->Unit(benchmark::kMillisecond);

void BM_PresentKitty(benchmark::State& state) { PresentOnly(state, "kitty"); }
BENCHMARK(BM_PresentKitty)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const int report_fd = TakeTerminal();
  std::ofstream report("/dev/fd/" + std::to_string(report_fd));
  benchmark::ConsoleReporter reporter;
  reporter.SetOutputStream(&report);
  reporter.SetErrorStream(&report);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  pc::SetFrontend(nullptr);
  front::RestoreTerminal();
  benchmark::Shutdown();
  return 0;
}

// From a key to its finished frame in the window, in the positioning
// dialogue on BIG.PCT (16000 nodes, 60 levels, SVGAHI, grid on): an arrow
// key moves the picture, the picture and its panel are redrawn, and the
// window shows the frame when the program next waits for a key. The window
// is on the X display of $DISPLAY (xvfb-run -a -s "-screen 0 1280x1024x24"
// for a private one), drawn by SDL's software renderer and put on the
// window without OpenGL, unless SDL_RENDER_DRIVER or
// SDL_FRAMEBUFFER_ACCELERATION say otherwise: on a machine without a GPU,
// OpenGL is Mesa's software rasterizer, whose threads would cost more than
// the program. frames_per_key counts the frames shown;
// cpu_ms is the process's CPU time per key, all its threads (the X server's
// share is not in it). The terminal's figures are bench_tty's.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "contour/contour.h"
#include "front/front.h"
#include "front/sdl.h"
#include "front/window_host.h"
#include "graphics_toolkit/gscr.h"
#include "graphics_toolkit/numtext_short.h"
#include "grid/loader.h"
#include "model/grid.h"
#include "model/state.h"
#include "pc/crt.h"
#include "pc/graph.h"
#include "pc/machine.h"
#include "settings/conf.h"
#include "settings/pct.h"
#include "shell/main_menu.h"
#include "shell/phase.h"
#include "shell/state.h"
#include "text_toolkit/txtscr.h"

namespace {

double CpuMs() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The task read and drawn as the program does it after "Построить": the
// positioning dialogue's first picture, its panel w1 and step 3.
bool OpenBigTask(ViewPortType& w1) {
  InitTxtScr();
  AllocGrid();
  SetDefaults(ZERK_HOME "/");
  // The task names its data folder ".": it is opened from that folder.
  if (::chdir(ZERK_BENCH_DATA) != 0) return false;
  cfg.dir = std::string(".");
  cfg.PCTfile = "BIG.PCT";
  ReadPCT();
  if (cfg.SavePos != words::kYes || !Done(MainItemAnchor(5), 11, 4)) return false;
  SetGraphPhaseParams();
  if (!OpGr(gs.grDriver, gs.grMode, gs.bgiPath)) return false;
  SetCprc();
  PlacePicture();
  const ViewPortType& w = sh.gwnd00;
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  SetGWnd(w1, w.x2 + 10, w.y1 + 30, GetMaxX(), w.y2 - 1, true);
  PaintImage(cfg.Grd.Value(), w);
  SIS('3', w);
  contour::Info(w1);
  return true;
}

// One arrow key as the dialogue handles it, up to the wait for the next.
void Redraw(int key, const ViewPortType& w1) {
  PositionKey(static_cast<char>(key), cfg.Grd);
  PaintImage(cfg.Grd.Value(), sh.gwnd00);
  contour::Info(w1);
}

void PushArrow(bool right) {
  for (bool down : {true, false}) {
    SDL_Event ev{};
    ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    ev.key.keysym.scancode = right ? SDL_SCANCODE_RIGHT : SDL_SCANCODE_LEFT;
    ev.key.keysym.sym = SDL_GetKeyFromScancode(ev.key.keysym.scancode);
    SDL_PushEvent(&ev);
  }
}

void BM_KeyToFrameWindow(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no X display (run under xvfb-run)");
    return;
  }
  ::unsetenv("WAYLAND_DISPLAY");
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  ::setenv("SDL_RENDER_DRIVER", "software", 0);
  ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto owned = std::make_unique<front::SdlFrontend>(front::ProgramWindowHost(), front::WindowOptions{}, error);
  if (!owned->Ok()) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  front::SdlFrontend* fe = owned.get();
  pc::SetFrontend(std::move(owned));
  ViewPortType w1;
  if (!OpenBigTask(w1)) {
    state.SkipWithError("cannot draw BIG.PCT");
    return;
  }
  // The first picture shown, as at the dialogue's first wait.
  PushArrow(true);
  ReadKey(), ReadKey();
  const long presents0 = fe->Presents();
  const double cpu0 = CpuMs();
  bool right = false;
  for (auto _ : state) {
    Redraw(right ? 77 : 75, w1);
    PushArrow(right = !right);
    ReadKey(), ReadKey();  // the wait shows the frame, then takes the next key
  }
  const double keys = static_cast<double>(state.iterations());
  state.counters["frames_per_key"] = static_cast<double>(fe->Presents() - presents0) / keys;
  state.counters["cpu_ms"] = (CpuMs() - cpu0) / keys;
  CloseGraph();
  pc::SetFrontend(nullptr);
}
BENCHMARK(BM_KeyToFrameWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();

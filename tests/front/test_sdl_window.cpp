// The window front-end under a virtual X server with SDL's software
// renderer: what the window shows must be the PC screen, pixel for pixel at
// the whole scale factor, and key events must reach the program as PC keys.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "dos/spooler.h"
#include "front/front.h"
#include "front/sdl.h"
#include "pc/crt.h"
#include "pc/graph.h"
#include "pc/machine.h"
#include "pc/png_shot.h"
#include "stale_display.h"
#include "x_probe.h"

// The X libraries SDL opens keep a little memory for the process's life; the
// leak checker should name them rather than "unknown module".
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libX11\nleak:libxcb\nleak:libdbus\nleak:libXi\nleak:libXcursor\nleak:libXext\n"
         "leak:libGL\nleak:libGLX\nleak:swrast_dri\nleak:libgallium\nleak:libLLVM\nleak:libd3d12\n";
}

namespace {

// Kept loaded after SDL closes them, so that their frames stay readable.
void PinXLibraries() {
  for (const char* lib : {"libX11.so.6", "libXext.so.6", "libXcursor.so.1", "libXi.so.6", "libXrandr.so.2",
                          "libXfixes.so.3", "libXss.so.1", "libXinerama.so.1", "libxcb.so.1", "libdbus-1.so.3",
                          "libGL.so.1", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    ::dlopen(lib, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
}

// A private X server (of the whole test program, or of one test).
class Xvfb {
 public:
  bool Start(const char* screen = "1280x1024x24") {
    std::string xvfb;
    if (!dos::FindOnPath("Xvfb", xvfb)) return false;
    int fds[2];
    if (::pipe(fds) != 0) return false;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      // It tells on stderr of the display numbers it found taken.
      std::freopen("/dev/null", "w", stderr);
      std::string fd = std::to_string(fds[1]);
      ::execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-noreset", "-nolisten", "tcp",
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    std::string num;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') num += c;
    ::close(fds[0]);
    if (num.empty()) return false;
    display_ = ":" + num;
    return true;
  }
  ~Xvfb() { End(SIGTERM); }
  // Ends the server, as a crash (SIGKILL) or a restart (SIGTERM) does.
  void End(int sig) {
    if (pid_ > 0) {
      ::kill(pid_, sig);
      ::waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// The private X server of this test program, started on first use and ended
// with the program; false when there is none. The window tests draw with
// SDL's software renderer and keep quiet.
bool StartDisplay() {
  static Xvfb server;
  static const bool ready = [] {
    PinXLibraries();
    if (!server.Start()) return false;
    ::setenv("DISPLAY", server.display().c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    return true;
  }();
  return ready;
}

constexpr int kScreenW = 1280, kScreenH = 1024;

// A display of one test's own: an X server with the screen given, with a
// window manager (evilwm, which frames each window) when asked. Use() makes
// it the display of the windows opened afterwards, until the end.
class OwnDisplay {
 public:
  ~OwnDisplay() {
    if (wm_ > 0) {
      ::kill(wm_, SIGTERM);
      ::waitpid(wm_, nullptr, 0);
    }
    server_.End(SIGTERM);
    if (used_) ::setenv("DISPLAY", old_.c_str(), 1);
  }
  // False, with why, when there is no X server or window manager to be had.
  bool Start(const char* screen, bool window_manager, std::string& why) {
    if (!server_.Start(screen)) {
      why = "Xvfb is not available";
      return false;
    }
    if (!window_manager) return true;
    std::string evilwm;
    if (!dos::FindOnPath("evilwm", evilwm)) {
      why = "evilwm is not installed (tools/install-deps.sh)";
      return false;
    }
    wm_ = ::fork();
    if (wm_ == 0) {
      ::setenv("DISPLAY", server_.display().c_str(), 1);
      std::freopen("/dev/null", "w", stderr);
      // The server has no font files; evilwm's default font is one of them.
      ::execl(evilwm.c_str(), "evilwm", "-fn", "fixed", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    if (!xprobe::WindowManagerRuns(server_.display().c_str(), 10000)) {
      why = "evilwm did not start";
      return false;
    }
    return true;
  }
  void Use() {
    const char* d = std::getenv("DISPLAY");
    old_ = d != nullptr ? d : "";
    used_ = true;
    ::setenv("DISPLAY", server_.display().c_str(), 1);
  }
  Xvfb& server() { return server_; }

 private:
  Xvfb server_;
  pid_t wm_ = -1;
  std::string old_;
  bool used_ = false;
};

bool XGeometry(SDL_Window* window, front::Box& box) { return xprobe::Geometry(window, box.x, box.y, box.w, box.h); }

class SdlWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!StartDisplay()) GTEST_SKIP() << "Xvfb is not available";
    pc::ResetMachine();
    front::ResetQuit();
    Open(front::WindowOptions{});
  }
  void Open(const front::WindowOptions& options) {
    pc::SetFrontend(nullptr);
    fe_ = nullptr;
    std::string error;
    auto fe = std::make_unique<front::SdlFrontend>(front::ProgramWindowHost(), options, error);
    ASSERT_TRUE(fe->Ok()) << error;
    fe_ = fe.get();
    pc::SetFrontend(std::move(fe));
  }
  void TearDown() override {
    pc::SetFrontend(nullptr);
    pc::ResetMachine();
    front::ResetQuit();
  }

  // Every sampled pixel of the window equals the display's pixel it
  // enlarges, at the given scale and offset (the window's own fit when 0).
  void ExpectWindowShowsDisplay(bool force = true, int s = 0, int ox = -1, int oy = -1) {
    if (force) fe_->Present(true);
    int w = 0, h = 0, ww = 0, wh = 0;
    std::vector<std::uint8_t> want, got;
    pc::DisplayRgb(w, h, want);
    ASSERT_TRUE(fe_->ReadBack(ww, wh, got)) << SDL_GetError();
    if (s == 0) {
      s = fe_->Scale();
      ox = (ww - w * s) / 2, oy = (wh - h * s) / 2;
    }
    ASSERT_GE(s, 1);
    ASSERT_GE(ww, ox + w * s);
    ASSERT_GE(wh, oy + h * s);
    int bad = 0;
    for (int y = 0; y < h; y += 3)
      for (int x = 0; x < w; x += 5)
        for (int sub : {0, s - 1}) {
          std::size_t gp = ((static_cast<std::size_t>(oy + y * s + sub)) * ww + ox + x * s + sub) * 3;
          std::size_t wp = (static_cast<std::size_t>(y) * w + x) * 3;
          for (int k = 0; k < 3; ++k) bad += got[gp + k] != want[wp + k];
        }
    EXPECT_EQ(bad, 0) << "of " << (w / 5) * (h / 3) * 6 << " channel samples";
  }
  // Opens the window on a display of the test's own instead.
  void OpenOn(const char* screen, bool window_manager, const front::WindowOptions& options) {
    pc::SetFrontend(nullptr);
    fe_ = nullptr;
    std::string why;
    if (!own_.Start(screen, window_manager, why)) GTEST_SKIP() << why;
    own_.Use();
    Open(options);
  }

  // Ended after TearDown, which closes the window on it.
  OwnDisplay own_;
  front::SdlFrontend* fe_ = nullptr;
};

TEST(SdlCursor, ShapeToScanLines) {
  struct Case {
    int start, end;
    bool shown;
    int top, bottom;
  };
  const Case cases[] = {
      {6, 7, true, 13, 14},    // the start-up underline
      {0, 7, true, 0, 14},     // a block
      {0, 3, true, 0, 7},      // the upper half
      {12, 15, true, 12, 15},  // already in sixteen-line terms
      {16, 0, false, 0, 0},    // hidden
      {32, 0, false, 0, 0},   {7, 6, false, 0, 0},
  };
  for (const Case& c : cases) {
    int top = -1, bottom = -1;
    ASSERT_EQ(front::CursorScanLines(c.start, c.end, top, bottom), c.shown) << c.start << "," << c.end;
    if (c.shown) {
      EXPECT_EQ(top, c.top) << c.start << "," << c.end;
      EXPECT_EQ(bottom, c.bottom) << c.start << "," << c.end;
    }
  }
}

TEST_F(SdlWindow, TextScreenAtWholeScale) {
  SetCursorShape(32, 0);  // hidden: the blinking cursor is not in the framebuffer
  Window(1, 1, 80, 25);
  SetTextAttr(0x1E);
  ClrScr();
  GotoXY(3, 1);
  Write("Построить ╔═╗ Выход-Esc"_866);
  SetTextAttr(0x4B);
  GotoXY(10, 12);
  Write("ZERK"_866);
  ExpectWindowShowsDisplay();
  EXPECT_EQ(fe_->Scale(), 2);  // 640x400 fits twice on the 1280x1024 screen
}

TEST_F(SdlWindow, GraphicsAtItsOwnResolution) {
  Integer drv = kDrvVGA, mode = 2;
  InitGraph(drv, mode, ZERK_BUILD_DIR);
  if (drv < 0) GTEST_SKIP() << "no graphics driver files in " << ZERK_BUILD_DIR;
  SetColor(14);
  Line(0, 0, GetMaxX(), GetMaxY());
  SetFillStyle(SolidFill, 4);
  Bar(100, 100, 300, 200);
  PutPixel(5, 7, 15);
  ASSERT_EQ(pc::M().mode, pc::DisplayMode::kGraphics);
  ExpectWindowShowsDisplay();
  int w = 0, h = 0;
  std::vector<std::uint8_t> got;
  ASSERT_TRUE(fe_->ReadBack(w, h, got));
  EXPECT_EQ(w, 640 * fe_->Scale());
  EXPECT_EQ(h, 480 * fe_->Scale());
  CloseGraph();
}

void PushKey(SDL_Scancode sc, Uint16 mod, bool down = true) {
  SDL_Event ev{};
  ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  ev.key.keysym.scancode = sc;
  ev.key.keysym.sym = SDL_GetKeyFromScancode(sc);
  ev.key.keysym.mod = mod;
  SDL_PushEvent(&ev);
}

TEST_F(SdlWindow, KeysReachTheProgram) {
  PushKey(SDL_SCANCODE_F3, KMOD_NONE);
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), 61);
  PushKey(SDL_SCANCODE_RETURN, KMOD_LCTRL);
  EXPECT_EQ(ReadKey(), 10);
  PushKey(SDL_SCANCODE_4, KMOD_LALT);
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), 123);
}

TEST_F(SdlWindow, PollSeesAKeyWithoutWaiting) {
  EXPECT_FALSE(KeyPressed());
  PushKey(SDL_SCANCODE_ESCAPE, KMOD_NONE);
  // The window system is asked at most every few milliseconds.
  bool seen = false;
  for (int i = 0; i < 200 && !seen; ++i) {
    seen = KeyPressed();
    if (!seen) SDL_Delay(1);
  }
  EXPECT_TRUE(seen);
  EXPECT_EQ(ReadKey(), 27);
}

TEST_F(SdlWindow, HeldKeyRepeats) {
  SetTypematic(0, 0);
  PushKey(SDL_SCANCODE_RIGHT, KMOD_NONE);
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), 77);
  // Still held: the next read gets the repeat.
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), 77);
  PushKey(SDL_SCANCODE_RIGHT, KMOD_NONE, false);
  PushKey(SDL_SCANCODE_HOME, KMOD_NONE);
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), 71);
}

TEST_F(SdlWindow, SystemRepeatIsNotDoubled) {
  SDL_Event ev{};
  ev.type = SDL_KEYDOWN;
  ev.key.state = SDL_PRESSED;
  ev.key.repeat = 1;
  ev.key.keysym.scancode = SDL_SCANCODE_A;
  SDL_PushEvent(&ev);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "a");
  SDL_PushEvent(&text);
  PushKey(SDL_SCANCODE_END, KMOD_NONE);
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), 79);
  EXPECT_TRUE(pc::M().kbd.queue.empty());
}

TEST_F(SdlWindow, KeysTypedDuringABeepAreKept) {
  PushKey(SDL_SCANCODE_F2, KMOD_NONE);
  Sound(440);
  Delay(30);
  NoSound();
  ASSERT_EQ(pc::M().kbd.queue.size(), 1u);
  EXPECT_EQ(pc::M().kbd.queue.front().scan, 60);
}

// A redraw quicker than the present interval is shown once, finished, even
// when the user took longer than the interval to press its key: the window
// never shows the picture cleared and not yet drawn.
TEST_F(SdlWindow, OneFinishedFramePerRedrawingKey) {
  Integer drv = kDrvVGA, mode = 2;
  InitGraph(drv, mode, ZERK_BUILD_DIR);
  if (drv < 0) GTEST_SKIP() << "no graphics driver files in " << ZERK_BUILD_DIR;
  long presents_at_key = -1;
  bool in_time = false;
  int checked = 0;
  // Keys until six redraws were in time (a busy machine makes some late).
  for (int key = 0; key <= 40 && checked < 6; ++key) {
    // The program's work for the key starts when its wait ends, which is
    // after the key came: the checks below count as part of it.
    std::chrono::steady_clock::time_point start;
    std::thread typist([&start] {
      SDL_Delay(40);
      start = std::chrono::steady_clock::now();
      PushKey(SDL_SCANCODE_RIGHT, KMOD_NONE);
      PushKey(SDL_SCANCODE_RIGHT, KMOD_NONE, false);
    });
    // The wait shows what was drawn for the last key.
    EXPECT_EQ(ReadKey(), 0);
    EXPECT_EQ(ReadKey(), 77);
    typist.join();
    if (presents_at_key >= 0 && in_time) {
      ++checked;
      EXPECT_EQ(fe_->Presents() - presents_at_key, 1) << "frames shown for key " << key;
      ExpectWindowShowsDisplay(false);
    }
    presents_at_key = fe_->Presents();
    // The redraw: cleared, then drawn, the keyboard tested as a long drawing
    // tests it for Esc.
    ClearViewPort();
    for (int i = 0; i < 40; ++i) {
      SetColor(1 + (key + i) % 15);
      Line(i * 16, 0, GetMaxX() - i * 16, GetMaxY());
      KeyPressed();
    }
    in_time = std::chrono::steady_clock::now() - start < front::kPresentInterval;
  }
  if (checked < 3) GTEST_SKIP() << "the machine is too busy to draw within the present interval";
  CloseGraph();
}

TEST_F(SdlWindow, ClosingTheWindowRequestsQuit) {
  SDL_Event ev{};
  ev.type = SDL_QUIT;
  SDL_PushEvent(&ev);
  EXPECT_THROW(ReadKey(), front::QuitRequested);
  EXPECT_TRUE(front::QuitWasRequested());
  // Every later wait ends the same way.
  EXPECT_THROW(KeyPressed(), front::QuitRequested);
}

// --- the window on its display -------------------------------------------------

TEST(SdlPlacement, LargestWholeScaleThatFits) {
  struct Case {
    int room_w, room_h, w, h, scale;
  } cases[] = {
      {1280, 1024, 640, 400, 2}, {1280, 1024, 640, 480, 2}, {1280, 1024, 1024, 768, 1},
      {1280, 1024, 800, 600, 1}, {1920, 1080, 640, 350, 3}, {1279, 1024, 640, 400, 1},
      {3840, 2160, 640, 400, 5}, {600, 300, 640, 400, 1},   {0, 0, 640, 400, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(front::LargestScale(c.room_w, c.room_h, c.w, c.h), c.scale)
        << c.room_w << "x" << c.room_h << " for " << c.w << "x" << c.h;
}

TEST(SdlPlacement, PictureCentredAtItsLargestWholeScale) {
  struct Case {
    int out_w, out_h, w, h;
    front::Box at;
  } cases[] = {
      {1280, 800, 640, 400, {0, 0, 1280, 800}},     // the window's own size
      {1000, 900, 640, 400, {180, 250, 640, 400}},  // resized: factor 1, centred
      {1920, 1000, 640, 400, {320, 100, 1280, 800}},
      {2000, 1500, 640, 480, {40, 30, 1920, 1440}},
      {2000, 1400, 640, 480, {360, 220, 1280, 960}},
      {500, 300, 640, 400, {10, 0, 480, 300}},     // too small: made smaller, whole
      {1024, 600, 1024, 768, {112, 0, 800, 600}},  // and centred
  };
  for (const Case& c : cases) {
    front::Box b = front::PlacePicture(c.out_w, c.out_h, c.w, c.h);
    EXPECT_EQ(std::tie(b.x, b.y, b.w, b.h), std::tie(c.at.x, c.at.y, c.at.w, c.at.h))
        << c.out_w << "x" << c.out_h << " for " << c.w << "x" << c.h;
  }
}

TEST(SdlPlacement, WindowKeptInsideTheUsableArea) {
  const front::Box screen{0, 0, 1280, 1024}, right_monitor{1280, 0, 1920, 1080};
  struct Case {
    front::Box window, usable;
    int x, y;
  } cases[] = {
      {{100, 100, 640, 400}, screen, 100, 100},            // already inside
      {{320, 312, 1024, 768}, screen, 256, 256},           // grew over the right and bottom edges
      {{-50, -20, 640, 480}, screen, 0, 0},                // over the left and top edges
      {{0, 0, 2048, 1536}, screen, 0, 0},                  // larger than the screen: its top left
      {{3000, 500, 1280, 960}, right_monitor, 1920, 120},  // on the second monitor
      {{1000, 10, 640, 400}, right_monitor, 1280, 10},
  };
  for (const Case& c : cases) {
    front::Box b = front::KeepInside(c.window, c.usable);
    EXPECT_EQ(b.x, c.x) << c.window.x << "," << c.window.y;
    EXPECT_EQ(b.y, c.y) << c.window.x << "," << c.window.y;
    EXPECT_EQ(b.w, c.window.w);
    EXPECT_EQ(b.h, c.window.h);
  }
}

TEST(SdlPlacement, WindowSizeForTheScreen) {
  const front::Box big{0, 0, 1280, 1024}, small{0, 0, 800, 600}, laptop{0, 0, 1366, 736};
  const front::Frame none, thin{1, 1, 1, 1}, titled{24, 2, 2, 2};
  struct Case {
    int w, h, fixed;
    front::Box usable;
    front::Frame frame;
    front::WindowSize want;
  } cases[] = {
      {640, 400, 0, big, none, {1280, 800, 2, true}},
      {640, 480, 0, big, thin, {1280, 960, 2, true}},    // a frame of a pixel does not halve it
      {640, 400, 0, big, titled, {1280, 800, 2, true}},  // nor a title bar
      {1024, 768, 0, big, titled, {1024, 768, 1, true}},
      {1024, 768, 0, small, none, {800, 600, 0, true}},    // below 1, to fit
      {1024, 768, 0, small, titled, {765, 574, 0, true}},  // frame included
      {1024, 768, 0, laptop, titled, {946, 710, 0, true}},
      {800, 600, 0, small, titled, {800, 600, 1, true}},
      {640, 480, 0, laptop, none, {640, 480, 1, true}},
      {640, 400, 3, big, none, {1920, 1200, 3, false}},  // --scale 3 runs off the screen
      {640, 400, 1, small, none, {640, 400, 1, true}},
      {1024, 768, 1, small, none, {1024, 768, 1, false}},
  };
  for (const Case& c : cases) {
    front::WindowSize got = front::FitToScreen(c.w, c.h, c.fixed, c.usable, c.frame);
    EXPECT_EQ(std::tie(got.w, got.h, got.scale, got.fits), std::tie(c.want.w, c.want.h, c.want.scale, c.want.fits))
        << c.w << "x" << c.h << " scale " << c.fixed << " on " << c.usable.w << "x" << c.usable.h << " frame "
        << c.frame.top;
  }
}

TEST(SdlPlacement, WindowPlacedWithItsFrame) {
  const front::Box screen{0, 0, 1280, 1024};
  const front::Frame thin{1, 1, 1, 1}, titled{24, 2, 2, 2};
  struct Case {
    front::Box client;
    front::Frame frame;
    int x, y;
  } cases[] = {
      {{100, 100, 640, 400}, titled, 100, 100}, {{0, 0, 640, 400}, titled, 2, 24},  // the frame brought onto the screen
      {{900, 800, 640, 400}, titled, 638, 622},                                     // from the right and bottom edges
      {{-5, 112, 1280, 800}, thin, 0, 112},  // the frame is wider than the screen: the inside on it
      {{0, 0, 1280, 1024}, titled, 0, 0},    // as tall and wide as the screen
  };
  for (const Case& c : cases) {
    front::Box b = front::PlaceWindow(c.client, c.frame, screen);
    EXPECT_EQ(std::tie(b.x, b.y, b.w, b.h), std::tie(c.x, c.y, c.client.w, c.client.h))
        << c.client.x << "," << c.client.y;
  }
}

TEST(SdlPlacement, EgaShownAtFourToThree) {
  struct Case {
    int w, h;
    bool square;
    int shown_w, shown_h;
  } cases[] = {
      {640, 350, false, 640, 480}, {640, 350, true, 640, 350},  {640, 400, false, 640, 400},
      {640, 480, false, 640, 480}, {800, 600, false, 800, 600}, {1024, 768, false, 1024, 768},
  };
  for (const Case& c : cases) {
    int w = 0, h = 0;
    front::ShownSize(c.w, c.h, c.square, w, h);
    EXPECT_EQ(std::tie(w, h), std::tie(c.shown_w, c.shown_h)) << c.w << "x" << c.h << (c.square ? " square" : "");
  }
}

TEST(SdlPlacement, VideoDriversThatShowAWindow) {
  struct Case {
    const char* requested;
    bool x, wayland;
    std::vector<std::string> drivers;
    const char* why;  // part of the reason when none is left
  } cases[] = {
      {nullptr, true, false, {"x11"}, ""},
      {nullptr, false, true, {"wayland"}, ""},
      {nullptr, true, true, {"x11", "wayland"}, ""},
      {nullptr, false, false, {}, "no display"},
      {"", true, false, {"x11"}, ""},
      {"x11", false, false, {"x11"}, ""},
      {"KMSDRM", false, false, {"kmsdrm"}, ""},
      {"dummy", true, false, {}, "\"dummy\" shows no window"},
      {"offscreen", true, true, {}, "\"offscreen\" shows no window"},
      {"Offscreen", true, false, {}, "\"offscreen\""},
      {"x11,dummy", true, false, {"x11"}, ""},
      {",", true, false, {}, "names no video driver"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(front::VideoDrivers(c.requested, c.x, c.wayland, why), c.drivers)
        << (c.requested ? c.requested : "(unset)");
    if (c.drivers.empty()) {
      EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
  }
}

// Waits until the X server has the window at the given size.
bool SettledAt(SDL_Window* window, int w, int h, front::Box& box) {
  for (int i = 0; i < 200; ++i) {
    SDL_PumpEvents();
    if (XGeometry(window, box) && box.w == w && box.h == h) return true;
    SDL_Delay(10);
  }
  return false;
}

// What the X server shows of the window matches the PC screen enlarged s
// times at the offset (ox, oy).
void ExpectServerShows(SDL_Window* window, int s, int ox = 0, int oy = 0) {
  int w = 0, h = 0, ww = 0, wh = 0;
  std::vector<std::uint8_t> want, got;
  pc::DisplayRgb(w, h, want);
  ASSERT_TRUE(xprobe::Capture(window, ww, wh, got));
  ASSERT_GE(ww, ox + w * s);
  ASSERT_GE(wh, oy + h * s);
  int bad = 0;
  for (int y = 0; y < h; y += 2)
    for (int x = 0; x < w; x += 3) {
      std::size_t gp = (static_cast<std::size_t>(oy + y * s) * ww + ox + x * s) * 3;
      std::size_t wp = (static_cast<std::size_t>(y) * w + x) * 3;
      for (int k = 0; k < 3; ++k) bad += got[gp + k] != want[wp + k];
    }
  EXPECT_EQ(bad, 0) << "channel samples differ on the X server";
}

TEST_F(SdlWindow, EveryModeStaysOnTheScreen) {
  struct Mode {
    const char* user;  // installed driver, or nullptr
    Integer driver, mode;
    int w, h, scale;  // the scale that fits 1280x1024
  } modes[] = {
      {nullptr, kDrvEGA, 1, 640, 350, 2}, {nullptr, kDrvVGA, 2, 640, 480, 2}, {"VESA16", 0, 3, 800, 600, 1},
      {"SVGA256", 0, 3, 800, 600, 1},     {"SVGA256", 0, 4, 1024, 768, 1},
  };
  // Square pixels: each mode pixel for pixel (EGA at 4:3 is a test below).
  for (int fixed : {0, 1}) {
    Open(front::WindowOptions{fixed, true});
    const int text_scale = fixed != 0 ? fixed : 2;
    for (const Mode& m : modes) {
      SCOPED_TRACE(std::to_string(m.w) + "x" + std::to_string(m.h) + " scale " + std::to_string(fixed));
      // The text window pushed into the bottom right corner of the screen.
      fe_->Present(true);
      front::Box box;
      ASSERT_TRUE(SettledAt(fe_->Window(), 640 * text_scale, 400 * text_scale, box));
      SDL_SetWindowPosition(fe_->Window(), kScreenW - box.w, kScreenH - box.h);
      SDL_PumpEvents();
      Integer drv = m.user ? InstallUserDriver(m.user) : m.driver, mode = m.mode;
      InitGraph(drv, mode, ZERK_BUILD_DIR);
      if (drv < 0) GTEST_SKIP() << "no graphics driver files in " << ZERK_BUILD_DIR;
      ASSERT_EQ(GetMaxX() + 1, m.w);
      ASSERT_EQ(GetMaxY() + 1, m.h);
      SetColor(14);
      Rectangle(0, 0, GetMaxX(), GetMaxY());
      fe_->Present(true);
      const int scale = fixed != 0 ? fixed : m.scale;
      EXPECT_EQ(fe_->Scale(), scale);
      ASSERT_TRUE(SettledAt(fe_->Window(), m.w * scale, m.h * scale, box)) << "the window is " << box.w << "x" << box.h;
      EXPECT_GE(box.x, 0);
      EXPECT_GE(box.y, 0);
      EXPECT_LE(box.x + box.w, kScreenW) << "at " << box.x << "," << box.y;
      EXPECT_LE(box.y + box.h, kScreenH) << "at " << box.x << "," << box.y;
      ExpectWindowShowsDisplay();
      ExpectServerShows(fe_->Window(), scale);
      CloseGraph();
    }
  }
}

// Pushes a key into the window's queue after ms, from SDL's timer thread.
Uint32 PushEscape(Uint32, void*) {
  SDL_Event ev{};
  ev.type = SDL_KEYDOWN;
  ev.key.state = SDL_PRESSED;
  ev.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  ev.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&ev);
  return 0;
}

TEST_F(SdlWindow, RepaintsAfterAResizeWhileWaitingForAKey) {
  SetCursorShape(32, 0);
  SetTextAttr(0x1E);
  ClrScr();
  GotoXY(2, 2);
  Write("╔═══ Построить ═══╗"_866);
  GotoXY(30, 20);
  Write("Выход-Esc"_866);
  ExpectWindowShowsDisplay();
  // The user makes the window smaller while the program waits for a key:
  // the picture is shown again at the factor that fits, centred.
  SDL_SetWindowSize(fe_->Window(), 1000, 900);
  front::Box box;
  ASSERT_TRUE(SettledAt(fe_->Window(), 1000, 900, box));
  SDL_TimerID timer = SDL_AddTimer(600, PushEscape, nullptr);
  EXPECT_EQ(ReadKey(), 27);
  SDL_RemoveTimer(timer);
  ExpectWindowShowsDisplay(false, 1, 180, 250);
  ExpectServerShows(fe_->Window(), 1, 180, 250);
  // And larger again: factor 2, centred. Placed at the top first, so that
  // all of it lies on the screen where the server can be read.
  SDL_SetWindowPosition(fe_->Window(), 0, 0);
  SDL_SetWindowSize(fe_->Window(), 1280, 1000);
  ASSERT_TRUE(SettledAt(fe_->Window(), 1280, 1000, box));
  ASSERT_LE(box.y + box.h, kScreenH) << "at " << box.x << "," << box.y;
  timer = SDL_AddTimer(600, PushEscape, nullptr);
  EXPECT_EQ(ReadKey(), 27);
  SDL_RemoveTimer(timer);
  ExpectWindowShowsDisplay(false, 2, 0, 100);
  ExpectServerShows(fe_->Window(), 2, 0, 100);
}

// A wait for a key that comes a while later, from SDL's timer thread.
void WaitForATimedKey() {
  SDL_TimerID timer = SDL_AddTimer(600, PushEscape, nullptr);
  EXPECT_EQ(ReadKey(), 27);
  SDL_RemoveTimer(timer);
}

// The first picture of a window just enlarged to its factor shows whole on
// the server, also when nothing comes after it until the first key (the
// splash screen).
TEST_F(SdlWindow, FirstPictureShowsWholeUntilTheFirstKey) {
  SetCursorShape(32, 0);
  SetTextAttr(0x1E);
  ClrScr();
  GotoXY(2, 2);
  Write("╔═══ Построить ═══╗"_866);
  GotoXY(60, 24);
  Write("Загрузить"_866);
  WaitForATimedKey();
  ASSERT_EQ(fe_->Scale(), 2);
  ExpectServerShows(fe_->Window(), 2);
}

// Under a window manager the frame is known from the first mode change on:
// the factor that fitted before still fits.
TEST_F(SdlWindow, UnderAWindowManagerTheFactorStays) {
  OpenOn("1280x1024x24", true, front::WindowOptions{});
  if (IsSkipped()) return;
  Integer drv = kDrvVGA, mode = 2;
  struct Step {
    bool graphics;
    int w, h;
  } steps[] = {{false, 1280, 800}, {true, 1280, 960}, {false, 1280, 800}, {true, 1280, 960}};
  for (const Step& step : steps) {
    SCOPED_TRACE(std::to_string(step.w) + "x" + std::to_string(step.h));
    if (step.graphics) {
      InitGraph(drv, mode, ZERK_BUILD_DIR);
      if (drv < 0) GTEST_SKIP() << "no graphics driver files in " << ZERK_BUILD_DIR;
    } else if (pc::M().mode == pc::DisplayMode::kGraphics) {
      CloseGraph();
    }
    fe_->Present(true);
    EXPECT_EQ(fe_->Scale(), 2);
    front::Box box;
    EXPECT_TRUE(SettledAt(fe_->Window(), step.w, step.h, box)) << "the window is " << box.w << "x" << box.h;
  }
  CloseGraph();
}

// On a screen smaller than a mode the window is smaller than the mode, all of
// the picture in it, and all of it on the screen.
TEST_F(SdlWindow, ScreenSmallerThanTheModeHoldsTheWindow) {
  OpenOn("800x600x24", false, front::WindowOptions{});
  if (IsSkipped()) return;
  struct Mode {
    const char* user;
    Integer driver, mode;
    int w, h, scale;  // the window on 800x600
  } modes[] = {
      {nullptr, kDrvEGA, 1, 640, 480, 1},
      {nullptr, kDrvVGA, 2, 640, 480, 1},
      {"VESA16", 0, 3, 800, 600, 1},
      {"SVGA256", 0, 4, 800, 600, 0},  // 1024x768 at 0.78
  };
  for (const Mode& m : modes) {
    SCOPED_TRACE(std::to_string(m.w) + "x" + std::to_string(m.h));
    Integer drv = m.user ? InstallUserDriver(m.user) : m.driver, mode = m.mode;
    InitGraph(drv, mode, ZERK_BUILD_DIR);
    if (drv < 0) GTEST_SKIP() << "no graphics driver files in " << ZERK_BUILD_DIR;
    SetColor(14);
    Rectangle(0, 0, GetMaxX(), GetMaxY());
    fe_->Present(true);
    EXPECT_EQ(fe_->Scale(), m.scale);
    front::Box box;
    ASSERT_TRUE(SettledAt(fe_->Window(), m.w, m.h, box)) << "the window is " << box.w << "x" << box.h;
    EXPECT_GE(box.x, 0);
    EXPECT_GE(box.y, 0);
    EXPECT_LE(box.x + box.w, 800) << "at " << box.x << "," << box.y;
    EXPECT_LE(box.y + box.h, 600) << "at " << box.x << "," << box.y;
    // The frame drawn round the picture's edge shows at the window's edges,
    // once the program waited for a key.
    WaitForATimedKey();
    int w = 0, h = 0;
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(xprobe::Capture(fe_->Window(), w, h, got));
    auto lit = [&](int x, int y) { return got[(static_cast<std::size_t>(y) * w + x) * 3] > 0x40; };
    int edges = 0;
    for (int y = 0; y < h; y += 7) edges += lit(0, y) && lit(w - 1, y);
    for (int x = 0; x < w; x += 7) edges += lit(x, 0) && lit(x, h - 1);
    EXPECT_EQ(edges, (h + 6) / 7 + (w + 6) / 7) << "of the window " << w << "x" << h;
    CloseGraph();
  }
}

TEST_F(SdlWindow, AFixedScaleTooLargeForTheScreenIsTold) {
  ::testing::internal::CaptureStderr();
  OpenOn("800x600x24", false, front::WindowOptions{2});
  std::string err = ::testing::internal::GetCapturedStderr();
  if (IsSkipped()) return;
  EXPECT_EQ(err, "zerk: --scale 2 does not fit the screen: 1280x800 is larger than the 800x600 it has\n");
  EXPECT_EQ(fe_->Scale(), 2);
}

// EGA's 640x350 fills a 4:3 window, as on its monitors: each of its rows shows
// in its own colour at the middle of its band.
TEST_F(SdlWindow, EgaShownAtFourToThree) {
  Integer drv = kDrvEGA, mode = 1;
  InitGraph(drv, mode, ZERK_BUILD_DIR);
  if (drv < 0) GTEST_SKIP() << "no graphics driver files in " << ZERK_BUILD_DIR;
  for (int y = 0; y <= GetMaxY(); ++y) {
    SetColor(static_cast<Word>(1 + (y * 7 + y / 5) % 15));
    Line(0, y, GetMaxX(), y);
  }
  fe_->Present(true);
  EXPECT_EQ(fe_->Scale(), 2);
  front::Box box;
  ASSERT_TRUE(SettledAt(fe_->Window(), 1280, 960, box)) << "the window is " << box.w << "x" << box.h;
  WaitForATimedKey();
  int w = 0, h = 0, ww = 0, wh = 0;
  std::vector<std::uint8_t> want, got;
  pc::DisplayRgb(w, h, want);
  ASSERT_EQ(w, 640);  // the frame itself stays as it is
  ASSERT_EQ(h, 350);
  ASSERT_TRUE(xprobe::Capture(fe_->Window(), ww, wh, got));
  ASSERT_EQ(ww, 1280);
  ASSERT_EQ(wh, 960);
  int bad = 0;
  for (int y = 0; y < h; ++y) {
    const int wy = (2 * y + 1) * wh / (2 * h);
    for (int x = 0; x < w; x += 9)
      for (int k = 0; k < 3; ++k)
        bad += got[(static_cast<std::size_t>(wy) * ww + x * 2) * 3 + k] !=
               want[(static_cast<std::size_t>(y) * w + x) * 3 + k];
  }
  EXPECT_EQ(bad, 0);
  CloseGraph();
}

TEST_F(SdlWindow, DoubleFramesShowTwoLines) {
  SetCursorShape(32, 0);
  SetTextAttr(0x0F);
  ClrScr();
  GotoXY(1, 1);
  Write("╔═╗"_866);
  GotoXY(1, 2);
  Write("║ ║"_866);
  fe_->Present(true);
  int ww = 0, wh = 0;
  std::vector<std::uint8_t> got;
  ASSERT_TRUE(fe_->ReadBack(ww, wh, got));
  const int s = fe_->Scale();
  front::Box at = front::PlacePicture(ww, wh, 640, 400);
  auto lit = [&](int x, int y) { return got[(static_cast<std::size_t>(at.y + y) * ww + at.x + x) * 3] != 0; };
  // Down the middle of "═" (cell 2 of row 1) and across the middle of "║"
  // (cell 1 of row 2): two strokes each, as the window shows them.
  int across = 0, down = 0;
  for (int y = 0; y < 16 * s; ++y) across += lit(12 * s, y) && (y == 0 || !lit(12 * s, y - 1));
  for (int x = 0; x < 8 * s; ++x) down += lit(x, 24 * s) && (x == 0 || !lit(x - 1, 24 * s));
  EXPECT_EQ(across, 2);
  EXPECT_EQ(down, 2);
}

// --- the program in a window ----------------------------------------------------

std::string ReadAll(const std::string& path) {
  std::string out;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
  }
  return out;
}

// The zerk program of this build, run with changes to the environment
// (a null value unsets); its standard error goes to a file.
class SdlProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!StartDisplay()) GTEST_SKIP() << "Xvfb is not available";
    zerk_ = std::string(ZERK_BUILD_DIR) + "/zerk";
    if (::access(zerk_.c_str(), X_OK) != 0) GTEST_SKIP() << "the zerk program is not built yet";
    char tmpl[] = "/tmp/zerk-window-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    EndProgram();
    if (!dir_.empty()) std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  // Kills a program still running.
  void EndProgram() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }

  void Start(const std::vector<std::string>& args, const std::vector<std::pair<const char*, const char*>>& env) {
    const std::string err = dir_ + "/stderr";
    pid_ = ::fork();
    if (pid_ == 0) {
      for (const auto& [name, value] : env) value ? ::setenv(name, value, 1) : ::unsetenv(name);
      std::freopen("/dev/null", "r", stdin);
      std::freopen("/dev/null", "w", stdout);
      std::freopen(err.c_str(), "w", stderr);
      std::vector<char*> argv{const_cast<char*>(zerk_.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(zerk_.c_str(), argv.data());
      ::_exit(127);
    }
  }
  // The exit code, or -1 when the program still runs after the time given.
  int Wait(int seconds) {
    for (int i = 0; i < seconds * 100; ++i) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      ::usleep(10000);
    }
    return -1;
  }
  std::string Stderr() const { return ReadAll(dir_ + "/stderr"); }

  // The program in a window on the display (null: the tests' own) with a
  // home of its own, past the splash screen: its settings are read, and an
  // end in order writes config.zrk anew.
  void StartPastTheSplash(const char* display) {
    const std::string home = dir_ + "/home";
    ASSERT_EQ(::mkdir(home.c_str(), 0755), 0);
    for (const char* f : {"config.zrk", "egavga.bgi"})
      ASSERT_EQ(std::system(("cp '" + std::string(ZERK_BUILD_DIR) + "/" + f + "' '" + home + "/'").c_str()), 0);
    Start({"--home", home, "--frontend", "sdl"}, {{"DISPLAY", display != nullptr ? display : std::getenv("DISPLAY")}});
    ASSERT_TRUE(xprobe::WindowAppears("ZERK", 10000, display)) << Stderr();
    int w = 0, h = 0;
    std::vector<std::uint8_t> splash, now;
    // The splash drawn, then Enter: the screen changes when it was taken.
    for (int i = 0; i < 100 && (!xprobe::CaptureTitled("ZERK", w, h, splash, display) || w != 1280); ++i)
      ::usleep(50000);
    ::usleep(300000);
    ASSERT_TRUE(xprobe::CaptureTitled("ZERK", w, h, splash, display));
    ASSERT_TRUE(xprobe::SendKeyTitled("ZERK", xprobe::kKeyReturn, display));
    bool changed = false;
    for (int i = 0; i < 200 && !changed; ++i) {
      ::usleep(50000);
      changed = xprobe::CaptureTitled("ZERK", w, h, now, display) && now != splash;
    }
    ASSERT_TRUE(changed) << "the splash screen stays";
    struct stat st {};
    ASSERT_EQ(::stat((home + "/config.zrk").c_str(), &st), 0);
    conf_inode_ = st.st_ino;
  }
  // config.zrk was written anew (whole, under its name: another file).
  bool ConfWritten() const {
    struct stat st {};
    return ::stat((dir_ + "/home/config.zrk").c_str(), &st) == 0 && st.st_ino != conf_inode_;
  }

  ino_t conf_inode_ = 0;

  std::string zerk_, dir_;
  pid_t pid_ = -1;
};

// --home names the user's folder; the window module still comes from beside
// the program, and a machine without a sound card says nothing about it.
TEST_F(SdlProgram, OpensItsWindowWithAHomeOfItsOwnAndQuietly) {
  const std::string home = dir_ + "/home";
  ASSERT_EQ(::mkdir(home.c_str(), 0755), 0);
  Start({"--home", home, "--frontend", "sdl"}, {{"SDL_AUDIODRIVER", nullptr}});
  ASSERT_TRUE(xprobe::WindowAppears("ZERK", 10000)) << Stderr();
  ASSERT_EQ(::kill(pid_, SIGTERM), 0);
  EXPECT_EQ(Wait(30), 0) << Stderr();
  // Exit code 0: the signal ended it through the shut-down.
  EXPECT_EQ(Stderr(), "");
}

// A window that nobody would see is refused at once, in one line.
TEST_F(SdlProgram, RefusesAWindowNobodySees) {
  const std::string stale = StaleDisplay();
  struct Case {
    std::vector<std::pair<const char*, const char*>> env;
    const char* reason;
  } cases[] = {
      {{{"DISPLAY", stale.c_str()}, {"SDL_VIDEODRIVER", nullptr}}, "no X display at :"},
      {{{"SDL_VIDEODRIVER", "dummy"}}, "\"dummy\" shows no window"},
      {{{"SDL_VIDEODRIVER", "offscreen"}}, "\"offscreen\" shows no window"},
      {{{"DISPLAY", nullptr}, {"SDL_VIDEODRIVER", nullptr}}, "no display"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    Start({"--home", dir_, "--frontend", "sdl"}, c.env);
    // Generous: the refusal comes at once, the limit only stops a hang.
    EXPECT_EQ(Wait(20), 2);
    std::string err = Stderr();
    EXPECT_EQ(err.rfind("zerk: cannot open a window: ", 0), 0u) << err;
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
}

// The X server ends under the running window (a crash, a restart, a dropped
// ssh -X): the program ends in order, as after a hang-up of its terminal,
// within moments and without a word.
TEST_F(SdlProgram, ALostDisplayEndsInOrder) {
  for (int sig : {SIGKILL, SIGTERM}) {
    SCOPED_TRACE(sig == SIGKILL ? "killed" : "ended");
    OwnDisplay own;
    std::string why;
    if (!own.Start("1280x1024x24", false, why)) GTEST_SKIP() << why;
    std::system(("rm -rf '" + dir_ + "/home'").c_str());
    ASSERT_NO_FATAL_FAILURE(StartPastTheSplash(own.server().display().c_str()));
    own.server().End(sig);
    // Generous: it ends at once, the limit only stops a hang.
    EXPECT_EQ(Wait(30), 0) << Stderr();
    EXPECT_TRUE(ConfWritten());
    EXPECT_EQ(Stderr(), "");
    EndProgram();  // one that hangs goes with its display
  }
}

// Destroyed by another client (xdotool windowclose), the window ends the
// program as a closed one does.
TEST_F(SdlProgram, AWindowDestroyedFromOutsideEndsInOrder) {
  ASSERT_NO_FATAL_FAILURE(StartPastTheSplash(nullptr));
  ASSERT_TRUE(xprobe::DestroyTitled("ZERK"));
  EXPECT_EQ(Wait(30), 0) << Stderr();
  EXPECT_TRUE(ConfWritten());
  EXPECT_EQ(Stderr(), "");
}

}  // namespace

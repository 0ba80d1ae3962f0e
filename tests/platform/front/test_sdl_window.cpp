// The window front-end under a virtual X server with SDL's software
// renderer: what the window shows must be the PC screen, pixel for pixel at
// the whole scale factor, and key events must reach the program as PC keys.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/crt.h"
#include "platform/front/front.h"
#include "platform/front/sdl.h"
#include "platform/graph.h"
#include "platform/machine.h"
#include "platform/png_shot.h"

// The X libraries SDL opens keep a little memory for the process's life; the
// leak checker should name them rather than "unknown module".
extern "C" const char* __lsan_default_suppressions() {
  // The leak checker looks this function up by its C name, hence the extern "C". Each line is a
  // pattern for the names in a leak's stack.
  return "leak:libX11\nleak:libxcb\nleak:libdbus\nleak:libXi\nleak:libXcursor\nleak:libXext\n"
         "leak:libGL\nleak:libGLX\nleak:swrast_dri\nleak:libgallium\nleak:libLLVM\nleak:libd3d12\n";
}

namespace {

// Kept loaded after SDL closes them, so that their frames stay readable.
void PinXLibraries() {
  // RTLD_NODELETE keeps a library mapped after its last dlclose. The result is ignored, so one
  // that is not installed is just passed over.
  for (const char* lib : {"libX11.so.6", "libXext.so.6", "libXcursor.so.1", "libXi.so.6", "libXrandr.so.2",
                          "libXfixes.so.3", "libXss.so.1", "libXinerama.so.1", "libxcb.so.1", "libdbus-1.so.3", "libGL.so.1", "libGLX_mesa.so.0",
                          "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    ::dlopen(lib, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
}

// Looks for an executable along PATH, or in two usual directories when PATH is unset. The path is
// written only on success.
bool FindProgram(const char* name, std::string& path) {
  const char* p = std::getenv("PATH");
  std::string dirs = p ? p : "/usr/bin:/bin";
  std::size_t i = 0;
  while (i <= dirs.size()) {
    std::size_t j = dirs.find(':', i);
    // The last directory has no colon after it and runs to the end of the string. i then becomes
    // size + 1, which ends the loop.
    if (j == std::string::npos) j = dirs.size();
    std::string cand = dirs.substr(i, j - i) + "/" + name;
    if (::access(cand.c_str(), X_OK) == 0) {
      path = cand;
      return true;
    }
    i = j + 1;
  }
  return false;
}

// A private X server for the whole test program.
class Xvfb {
 public:
  // Starts the server in a child process and waits for its display number. With -displayfd the
  // server picks a free display itself and writes the number to the pipe once it is ready.
  bool Start() {
    std::string xvfb;
    if (!FindProgram("Xvfb", xvfb)) return false;
    int fds[2];
    if (::pipe(fds) != 0) return false;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      // The child passes the pipe's write end to the server as a decimal argument, and the
      // descriptor stays open across exec.
      std::string fd = std::to_string(fds[1]);
      ::execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24", "-noreset", "-nolisten",
              "tcp", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    std::string num;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') num += c;
    ::close(fds[0]);
    // If the server could not be started, the child exits, the pipe closes and the read ends with
    // nothing.
    if (num.empty()) return false;
    display_ = ":" + num;
    return true;
  }
  ~Xvfb() {
    // pid_ stays -1 when no server was started or fork failed, and kill(-1) would signal every
    // process it may reach.
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

class SdlWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    PinXLibraries();
    server_ = new Xvfb;
    // Leaves ready_ false, so each test of the suite is skipped rather than failed. server_ is
    // still freed at the end.
    if (!server_->Start()) return;
    ::setenv("DISPLAY", server_->display().c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ready_ = true;
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    if (!ready_) GTEST_SKIP() << "Xvfb is not available";
    pc::ResetMachine();
    front::ResetQuit();
    std::string error;
    auto fe = std::make_unique<front::SdlFrontend>(error);
    ASSERT_TRUE(fe->Ok()) << error;
    // Taken before the move below, which hands ownership to the machine and leaves fe empty.
    fe_ = fe.get();
    pc::SetFrontend(std::move(fe));
  }
  void TearDown() override {
    pc::SetFrontend(nullptr);
    pc::ResetMachine();
    // The request to quit outlives the front-end; left set, it would make the next test's first
    // wait throw.
    front::ResetQuit();
  }

  // Every sampled pixel of the window equals the display's pixel it enlarges.
  void ExpectWindowShowsDisplay() {
    fe_->Present(true);
    int w = 0, h = 0, ww = 0, wh = 0;
    std::vector<std::uint8_t> want, got;
    pc::DisplayRgb(w, h, want);
    ASSERT_TRUE(fe_->ReadBack(ww, wh, got)) << SDL_GetError();
    int s = fe_->Scale();
    ASSERT_GE(s, 1);
    ASSERT_GE(ww, w * s);
    ASSERT_GE(wh, h * s);
    // The enlarged picture is centred, with the spare pixels of the window split between both
    // sides.
    int ox = (ww - w * s) / 2, oy = (wh - h * s) / 2;
    int bad = 0;
    for (int y = 0; y < h; y += 3)
      for (int x = 0; x < w; x += 5)
        for (int sub : {0, s - 1}) {
          // sub picks the first and the last window pixel of an enlarged one, so a wrong scale or
          // a shift by one shows. At scale 2, display column 5 is checked at ox + 10 and ox + 11.
          std::size_t gp = ((static_cast<std::size_t>(oy + y * s + sub)) * ww + ox + x * s + sub) * 3;
          std::size_t wp = (static_cast<std::size_t>(y) * w + x) * 3;
          // Mismatches are added up and reported once, as a shifted picture would otherwise print
          // thousands of failures.
          for (int k = 0; k < 3; ++k) bad += got[gp + k] != want[wp + k];
        }
    EXPECT_EQ(bad, 0) << "of " << (w / 5) * (h / 3) * 6 << " channel samples";
  }

  front::SdlFrontend* fe_ = nullptr;
  static Xvfb* server_;
  static bool ready_;
};

Xvfb* SdlWindow::server_ = nullptr;
bool SdlWindow::ready_ = false;

TEST(SdlCursor, ShapeToScanLines) {
  struct Case {
    int start, end;
    bool shown;
    int top, bottom;
  };
  // Shapes in eight-line terms are stretched over the sixteen-line cell, while 12..15 passes
  // unchanged.
  const Case cases[] = {
      {6, 7, true, 13, 14},   // the start-up underline
      {0, 7, true, 0, 14},    // a block
      {0, 3, true, 0, 7},     // the upper half
      {12, 15, true, 12, 15}, // already in sixteen-line terms
      {16, 0, false, 0, 0},   // hidden
      {32, 0, false, 0, 0},
      {7, 6, false, 0, 0},
  };
  for (const Case& c : cases) {
    int top = -1, bottom = -1;
    ASSERT_EQ(front::CursorScanLines(c.start, c.end, top, bottom), c.shown) << c.start << "," << c.end;
    // For a hidden cursor only the return value counts; the two lines are not looked at.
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
  EXPECT_GE(fe_->Scale(), 2);  // 640x400 fits twice on the 1600x1200 screen
}

TEST_F(SdlWindow, GraphicsAtItsOwnResolution) {
  Integer drv = kDrvVGA, mode = 2;
  InitGraph(drv, mode, ZERK_BUILD_DIR);
  if (drv < 0) GTEST_SKIP() << "no graphics driver files in " << ZERK_BUILD_DIR;
  SetColor(14);
  // A thin diagonal and a single pixel would show smoothing that solid bars could hide.
  Line(0, 0, GetMaxX(), GetMaxY());
  SetFillStyle(SolidFill, 4);
  Bar(100, 100, 300, 200);
  PutPixel(5, 7, 15);
  ASSERT_EQ(pc::M().mode, pc::DisplayMode::kGraphics);
  ExpectWindowShowsDisplay();
  int w = 0, h = 0;
  std::vector<std::uint8_t> got;
  ASSERT_TRUE(fe_->ReadBack(w, h, got));
  // Stricter than the check above, which allows margins: here the window must be exactly the
  // enlarged picture.
  EXPECT_EQ(w, 640 * fe_->Scale());
  EXPECT_EQ(h, 480 * fe_->Scale());
  CloseGraph();
}

// Queues a key event as the window system would deliver it. SDL copies the event, so the local one
// may go out of scope.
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
  // Keys without a character arrive as 0 followed by a code, so each takes two reads: 61 for F3,
  // 123 for Alt+4.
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
  // Polls for about 200 ms at least before giving up, so one early poll that skips the window
  // system does no harm.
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
  // Without the release Right would still be held, and its repeats could come in before Home.
  PushKey(SDL_SCANCODE_RIGHT, KMOD_NONE, false);
  PushKey(SDL_SCANCODE_HOME, KMOD_NONE);
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), 71);
}

TEST_F(SdlWindow, SystemRepeatIsNotDoubled) {
  SDL_Event ev{};
  ev.type = SDL_KEYDOWN;
  ev.key.state = SDL_PRESSED;
  // SDL marks the system's own repeats this way. Neither this event nor the text that goes with it
  // may produce a key, since the program makes its repeats itself.
  ev.key.repeat = 1;
  ev.key.keysym.scancode = SDL_SCANCODE_A;
  SDL_PushEvent(&ev);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "a");
  SDL_PushEvent(&text);
  // A marker: if the first key read is End, nothing came from the two events before it.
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
  // Nothing has read the keyboard yet, so the key must have been collected during Delay.
  ASSERT_EQ(pc::M().kbd.queue.size(), 1u);
  EXPECT_EQ(pc::M().kbd.queue.front().scan, 60);
}

TEST_F(SdlWindow, ClosingTheWindowRequestsQuit) {
  SDL_Event ev{};
  ev.type = SDL_QUIT;
  SDL_PushEvent(&ev);
  // The request surfaces as an exception out of the wait for a key, so a program blocked in
  // ReadKey can still end.
  EXPECT_THROW(ReadKey(), front::QuitRequested);
  EXPECT_TRUE(front::QuitWasRequested());
  // Every later wait ends the same way.
  EXPECT_THROW(KeyPressed(), front::QuitRequested);
}

}  // namespace

// The whole program on the terminal front-end, inside a private tmux server:
// start-up, one menu, Esc to the end, and the terminal as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "stale_display.h"

namespace {

bool FindProgram(const char* name) {
  const char* p = std::getenv("PATH");
  std::string dirs = p ? p : "/usr/bin:/bin";
  std::size_t i = 0;
  while (i <= dirs.size()) {
    std::size_t j = dirs.find(':', i);
    if (j == std::string::npos) j = dirs.size();
    if (::access((dirs.substr(i, j - i) + "/" + name).c_str(), X_OK) == 0) return true;
    i = j + 1;
  }
  return false;
}

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string Shell(const std::string& cmd) {
  std::string out;
  if (FILE* f = ::popen(cmd.c_str(), "r")) {
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    ::pclose(f);
  }
  return out;
}

class TtySession : public ::testing::Test {
 protected:
  void SetUp() override {
    zerk_ = std::string(ZERK_BUILD_DIR) + "/zerk";
    if (!FindProgram("tmux")) GTEST_SKIP() << "tmux is not installed";
    char tmpl[] = "/tmp/zerk-tty-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    home_ = tmpl;
    // The program's own files, so that the session writes its config.zrk here.
    Shell("cp " + Quote(std::string(ZERK_BUILD_DIR)) + "/config.zrk " + Quote(std::string(ZERK_BUILD_DIR)) +
        "/*.bgi " + Quote(home_) + " 2>/dev/null");
    socket_ = "zerk-test-" + std::to_string(::getpid());
  }
  void TearDown() override {
    if (!socket_.empty()) Shell(Tmux("kill-server") + " 2>/dev/null");
    if (!home_.empty()) Shell("rm -rf " + Quote(home_));
  }

  std::string zerk_, home_, socket_;

 public:
  std::string Tmux(const std::string& args) const { return "tmux -L " + socket_ + " -f /dev/null " + args; }
  void Start(const std::string& script) const {
    Shell(Tmux("new-session -d -s zerk -x 100 -y 30 -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 " +
               Quote("sh -c " + Quote(script))));
  }
  std::string Screen() const { return Shell(Tmux("capture-pane -p -t zerk")); }
  void Keys(const std::string& keys) const { Shell(Tmux("send-keys -t zerk " + keys)); }

  // Waits until the screen shows the text; false after a few seconds.
  bool WaitFor(const std::string& text, std::string* screen = nullptr) const {
    for (int i = 0; i < 100; ++i) {
      std::string s = Screen();
      if (s.find(text) != std::string::npos) {
        if (screen) *screen = s;
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  // Waits until the screen differs from before.
  bool WaitChange(const std::string& before) const {
    for (int i = 0; i < 50; ++i) {
      if (Screen() != before) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
};

TEST_F(TtySession, StartMenuAndEsc) {
  if (::access(zerk_.c_str(), X_OK) != 0) GTEST_SKIP() << "the zerk program is not built yet";
  std::string script = "stty -a > " + Quote(home_ + "/stty.before") + "; " + Quote(zerk_) +
                       " --frontend tty --home " + Quote(home_) + "; echo EXIT=$?; stty -a > " +
                       Quote(home_ + "/stty.tmp") + "; mv " + Quote(home_ + "/stty.tmp") + " " +
                       Quote(home_ + "/stty.after") + "; sleep 60";
  Shell(Tmux("new-session -d -s zerk -x 100 -y 30 -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 " + Quote("sh -c " + Quote(script))));
  std::string screen;
  ASSERT_TRUE(WaitFor("Выход-Esc", &screen) || WaitFor("ВИЗУАЛИЗАТОР", &screen))
      << "the program shows no main menu:\n" << Screen();
  if (screen.find("ВИЗУАЛИЗАТОР") != std::string::npos) {
    Keys("Space");  // the splash waits for a key
    for (int i = 0; i < 50 && Screen().find("ВИЗУАЛИЗАТОР") != std::string::npos; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    screen = Screen();
    ASSERT_EQ(screen.find("ВИЗУАЛИЗАТОР"), std::string::npos) << "the splash stays:\n" << screen;
  }
  ASSERT_NE(screen.find("Выход-Esc"), std::string::npos) << "the main menu is not there:\n" << screen;
  // The text screen comes through cell for cell, box drawing and Cyrillic included.
  EXPECT_NE(screen.find("Конфигурация"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Построить"), std::string::npos) << screen;

  // One menu: "Конфигурация" is the current item; Enter opens it, Esc closes it.
  std::string menu = Screen();
  Keys("Enter");
  EXPECT_TRUE(WaitChange(menu)) << "Enter changed nothing";
  std::string opened = Screen();
  Keys("Escape");
  EXPECT_TRUE(WaitChange(opened)) << "Esc did not close the menu";
  std::this_thread::sleep_for(std::chrono::milliseconds(200));

  // Esc in the main menu ends the program through the shut-down question.
  Keys("Escape");
  ASSERT_TRUE(WaitFor("PCT-файле", &screen)) << Screen();
  Keys("Enter");
  ASSERT_TRUE(WaitFor("EXIT=", &screen)) << Screen();
  EXPECT_NE(screen.find("EXIT=0"), std::string::npos) << screen;
  // The last screen stays in the terminal, as the PC left it.
  EXPECT_NE(screen.find("Конец работы."), std::string::npos) << screen;

  // The terminal is as it was: same modes, cursor shown, normal screen.
  for (int i = 0; i < 50 && ::access((home_ + "/stty.after").c_str(), R_OK) != 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::ifstream before(home_ + "/stty.before"), after(home_ + "/stty.after");
  std::stringstream b, a;
  b << before.rdbuf();
  a << after.rdbuf();
  EXPECT_FALSE(b.str().empty());
  EXPECT_EQ(a.str(), b.str());
  std::string flags = Shell(Tmux("display-message -p -t zerk '#{cursor_flag} #{alternate_on}'"));
  EXPECT_EQ(flags, "1 0\n");
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Starts the program on the terminal and waits for its main menu, past the
// splash (and a warning about a missing config.zrk); the program's pid, or
// 0 after a failed assertion.
int StartAtMainMenu(const TtySession& t, const std::string& zerk, const std::string& home) {
  const std::string pid = home + "/zerk.pid";
  std::remove(pid.c_str());
  std::remove((home + "/stty.after").c_str());
  // The inner shell execs the program, so the pid it writes is the program's.
  std::string run = "echo $$ > " + Quote(pid) + "; exec " + Quote(zerk) + " --frontend tty --home " + Quote(home);
  std::string script = "stty -a > " + Quote(home + "/stty.before") + "; sh -c " + Quote(run) +
                       "; echo EXIT=$?; stty -a > " + Quote(home + "/stty.tmp") + "; mv " +
                       Quote(home + "/stty.tmp") + " " + Quote(home + "/stty.after") + "; sleep 60";
  t.Start(script);
  std::string screen;
  for (int i = 0; i < 3; ++i) {
    if (!t.WaitFor("Выход-Esc", &screen)) {
      ADD_FAILURE() << t.Screen();
      return 0;
    }
    if (screen.find("ВИЗУАЛИЗАТОР") == std::string::npos && screen.find("CONFIG.ZRK") == std::string::npos) break;
    t.Keys("Space");
    if (!t.WaitChange(screen)) {
      ADD_FAILURE() << screen;
      return 0;
    }
  }
  EXPECT_EQ(screen.find("ВИЗУАЛИЗАТОР"), std::string::npos) << screen;
  const int target = std::atoi(ReadFile(pid).c_str());
  EXPECT_GT(target, 1) << ReadFile(pid);
  return target > 1 ? target : 0;
}

// After the program ended: the terminal's modes as before it, the cursor
// shown, the normal screen.
void ExpectTerminalAsFound(const TtySession& t, const std::string& home) {
  for (int i = 0; i < 50 && ::access((home + "/stty.after").c_str(), R_OK) != 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(ReadFile(home + "/stty.before").empty());
  EXPECT_EQ(ReadFile(home + "/stty.after"), ReadFile(home + "/stty.before"));
  EXPECT_EQ(Shell(t.Tmux("display-message -p -t zerk '#{cursor_flag} #{alternate_on}'")), "1 0\n");
}

// A signal to the program itself (a closed ssh session, a kill) ends it
// through the shut-down: config.zrk is written, no question is asked and
// the terminal is as it was.
TEST_F(TtySession, SignalEndsThroughTheShutDown) {
  ASSERT_EQ(::access(zerk_.c_str(), X_OK), 0) << zerk_;
  for (int sig : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    const std::string conf = home_ + "/config.zrk";
    const int target = StartAtMainMenu(*this, zerk_, home_);
    ASSERT_GT(target, 0);
    std::remove(conf.c_str());
    ASSERT_EQ(::kill(target, sig), 0);
    std::string screen;
    ASSERT_TRUE(WaitFor("EXIT=", &screen)) << Screen();
    EXPECT_NE(screen.find("EXIT=0"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Конец работы."), std::string::npos) << screen;
    EXPECT_EQ(screen.find("PCT-файле"), std::string::npos) << "the shut-down asked its question:\n" << screen;
    EXPECT_NE(ReadFile(conf).find("ZERK"), std::string::npos) << "no config.zrk was written";
    ExpectTerminalAsFound(*this, home_);
    Shell(Tmux("kill-session -t zerk"));
  }
}

// The signals that end a process at once still end it, by the signal, but
// give the terminal back first: echo and line mode on, cursor shown.
TEST_F(TtySession, EndingSignalsGiveTheTerminalBack) {
  ASSERT_EQ(::access(zerk_.c_str(), X_OK), 0) << zerk_;
  for (int sig : {SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGXCPU}) {
    SCOPED_TRACE(sig);
    const int target = StartAtMainMenu(*this, zerk_, home_);
    ASSERT_GT(target, 0);
    ASSERT_EQ(::kill(target, sig), 0);
    std::string screen;
    ASSERT_TRUE(WaitFor("EXIT=", &screen)) << Screen();
    EXPECT_NE(screen.find("EXIT=" + std::to_string(128 + sig)), std::string::npos) << screen;
    ExpectTerminalAsFound(*this, home_);
    Shell(Tmux("kill-session -t zerk"));
  }
}

// The probe program logs each key code it reads, one a line.
TEST_F(TtySession, KeysSignalAndRestore) {
  const std::string log = home_ + "/keys.log";
  // A handler, not an ignore, so that Ctrl+C reaches the probe but spares the shell.
  std::string script = "trap : INT; stty -a > " + Quote(home_ + "/stty.before") + "; " + Quote(ZERK_PROBE) + " " +
                       Quote(log) + " " + Quote(ZERK_BUILD_DIR) + "; echo EXIT=$?; stty -a > " +
                       Quote(home_ + "/stty.tmp") + "; mv " + Quote(home_ + "/stty.tmp") + " " +
                       Quote(home_ + "/stty.after") + "; sleep 60";
  Shell(Tmux("new-session -d -s zerk -x 90 -y 28 -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 " + Quote("sh -c " + Quote(script))));
  std::string screen;
  ASSERT_TRUE(WaitFor("ready", &screen)) << Screen() << ReadFile(log);
  EXPECT_NE(screen.find("╔══ Построить ══╗ Выход-Esc"), std::string::npos) << screen;

  struct Case {
    const char* keys;  // tmux key names
    const char* codes;  // what ReadKey gives, one a line
  };
  const Case cases[] = {
      {"Up", "0 72"},       {"Down", "0 80"},   {"Left", "0 75"},   {"Right", "0 77"},
      {"Home", "0 71"},     {"End", "0 79"},    {"PPage", "0 73"},  {"NPage", "0 81"},
      {"IC", "0 82"},       {"DC", "0 83"},     {"F1", "0 59"},     {"F10", "0 68"},
      {"M-1", "0 120"},     {"M-9", "0 128"},   {"Enter", "13"},    {"Escape", "27"},
      {"BSpace", "8"},      {"C-y", "25"},      {"C-z", "26"},      {"C-j", "10"},
      {"Ж", "134"},         {"я", "239"},       {"0", "48"},
  };
  std::string want;
  for (const Case& c : cases) {
    Keys(c.keys);
    std::string codes = c.codes;
    for (char& ch : codes)
      if (ch == ' ') ch = '\n';
    want += codes + "\n";
    // One key at a time, so that a lone Esc is not read with the next key.
    for (int i = 0; i < 50 && ReadFile(log) != want; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ReadFile(log), want) << c.keys;
    want = ReadFile(log);
  }

  // The graphics screen as half blocks, then the text screen again.
  Keys("g");
  EXPECT_TRUE(WaitFor("▀", &screen)) << screen;
  Keys("t");
  EXPECT_TRUE(WaitFor("ready", &screen)) << screen;

  // Ctrl+C asks the program to end; it ends in order and the terminal is back.
  Keys("C-c");
  ASSERT_TRUE(WaitFor("EXIT=", &screen)) << Screen();
  EXPECT_NE(screen.find("EXIT=0"), std::string::npos) << screen;
  EXPECT_NE(ReadFile(log).find("quit 2"), std::string::npos) << ReadFile(log);
  EXPECT_NE(screen.find("ready"), std::string::npos) << "the last screen stays:\n" << screen;
  for (int i = 0; i < 50 && ::access((home_ + "/stty.after").c_str(), R_OK) != 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(ReadFile(home_ + "/stty.before").empty());
  EXPECT_EQ(ReadFile(home_ + "/stty.after"), ReadFile(home_ + "/stty.before"));
  EXPECT_EQ(Shell(Tmux("display-message -p -t zerk '#{cursor_flag} #{alternate_on}'")), "1 0\n");
}

TEST_F(TtySession, SmallTerminalIsToldToGrow) {
  const std::string log = home_ + "/keys.log";
  std::string script = Quote(ZERK_PROBE) + " " + Quote(log) + " " + Quote(ZERK_BUILD_DIR) + "; sleep 60";
  Shell(Tmux("new-session -d -s zerk -x 60 -y 20 -e LANG=C.UTF-8 " + Quote("sh -c " + Quote(script))));
  std::string screen;
  EXPECT_TRUE(WaitFor("80x25", &screen)) << screen;
  EXPECT_EQ(screen.find("ready"), std::string::npos) << screen;
  // Growing the terminal redraws the screen.
  Shell(Tmux("resize-window -t zerk -x 100 -y 30"));
  EXPECT_TRUE(WaitFor("ready", &screen)) << screen;
  Keys("q");
}

// With sixel graphics the picture goes out as one sixel image in the
// framebuffer's own colours; tmux passes on what the program writes.
TEST_F(TtySession, SixelPictureWhenForced) {
  const std::string log = home_ + "/keys.log", out = home_ + "/pane.out";
  std::string script = Quote(ZERK_PROBE) + " " + Quote(log) + " " + Quote(ZERK_BUILD_DIR) + "; echo EXIT=$?; sleep 60";
  Shell(Tmux("new-session -d -s zerk -x 100 -y 30 -e LANG=C.UTF-8 -e ZERK_SIXEL=1 " + Quote("sh -c " + Quote(script))));
  Shell(Tmux("pipe-pane -o -t zerk " + Quote("cat >> " + Quote(out))));
  ASSERT_TRUE(WaitFor("ready")) << Screen();
  Keys("g");
  std::string bytes;
  for (int i = 0; i < 50; ++i) {
    bytes = ReadFile(out);
    std::size_t start = bytes.find("\x1bPq");
    if (start != std::string::npos && bytes.find("\x1b\\", start) != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::size_t start = bytes.find("\x1bPq");
  ASSERT_NE(start, std::string::npos) << "no sixel image was sent";
  std::string image = bytes.substr(start, bytes.find("\x1b\\", start) - start);
  // The probe's yellow bar: colour 14 is (255, 255, 85), in percent.
  EXPECT_NE(image.find("#14;2;100;100;33"), std::string::npos) << image.substr(0, 300);
  EXPECT_NE(image.find("\"1;1;"), std::string::npos) << "no raster size";
  Keys("t");
  EXPECT_TRUE(WaitFor("ready")) << Screen();
  Keys("q");
  EXPECT_TRUE(WaitFor("EXIT=0")) << Screen();
}

}  // namespace

// With a display named but no window to be had (a stale DISPLAY after an ssh
// session, SDL told to draw nowhere), "auto" runs in the terminal.
TEST_F(TtySession, AutoWithoutAWindowUsesTheTerminal) {
  ASSERT_EQ(::access(zerk_.c_str(), X_OK), 0) << zerk_;
  const std::string stale = StaleDisplay();
  for (const char* driver : {"", "dummy", "offscreen"}) {
    SCOPED_TRACE(driver);
    std::string env = std::string("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=") + stale +
                      (*driver ? std::string(" SDL_VIDEODRIVER=") + driver : std::string());
    std::string script = env + " " + Quote(zerk_) + " --frontend auto --home " + Quote(home_) + "; sleep 60";
    Shell(Tmux("new-session -d -s zerk -x 100 -y 30 -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 " +
               Quote("sh -c " + Quote(script))));
    std::string screen;
    EXPECT_TRUE(WaitFor("Выход-Esc", &screen)) << "the program is not in the terminal:\n" << Screen();
    Shell(Tmux("kill-session -t zerk"));
  }
}

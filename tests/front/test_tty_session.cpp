// The whole program on the terminal front-end, inside a private tmux server:
// start-up, one menu, Esc to the end, and the terminal as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "dos/spooler.h"
#include "stale_display.h"

namespace {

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

// Polls until done() holds; false after half a minute. The tests wait for
// what they look for, never for a time: a loaded machine or a sanitizer
// build runs the program many times slower.
template <class Done>
bool Eventually(Done done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

class TtySession : public ::testing::Test {
 protected:
  void SetUp() override {
    zerk_ = std::string(ZERK_BUILD_DIR) + "/zerk";
    if (std::string tmux; !dos::FindOnPath("tmux", tmux)) GTEST_SKIP() << "tmux is not installed";
    char tmpl[] = "/tmp/zerk-tty-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    home_ = tmpl;
    // The program's own files, so that the session writes its config.zrk here.
    Shell("cp " + Quote(std::string(ZERK_BUILD_DIR)) + "/config.zrk " + Quote(std::string(ZERK_BUILD_DIR)) + "/*.bgi " +
          Quote(home_) + " 2>/dev/null");
    // A name of its own (the temporary folder's), so that parallel tests
    // and a pid used again never meet on one tmux server.
    base_ = "zerk-test-" + home_.substr(home_.rfind('-') + 1);
    socket_ = base_;
  }
  void TearDown() override {
    if (!socket_.empty()) Shell(Tmux("kill-server") + " 2>/dev/null");
    if (!home_.empty()) Shell("rm -rf " + Quote(home_));
  }

  // Ends this tmux server and names a new one for the next session: a
  // server that is still on its way out takes a new client and drops it
  // ("server exited unexpectedly").
  void NewServer() {
    Shell(Tmux("kill-server") + " 2>/dev/null");
    socket_ = base_ + "-" + std::to_string(++servers_);
  }

  std::string zerk_, home_, base_, socket_;
  int servers_ = 0;

 public:
  std::string Tmux(const std::string& args) const { return "tmux -L " + socket_ + " -f /dev/null " + args; }
  void Start(const std::string& script) const {
    Shell(Tmux("new-session -d -s zerk -x 100 -y 30 -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 " +
               Quote("sh -c " + Quote(script))));
  }
  std::string Screen() const { return Shell(Tmux("capture-pane -p -t zerk")); }
  void Keys(const std::string& keys) const { Shell(Tmux("send-keys -t zerk " + keys)); }

  // Waits until the screen shows the text.
  bool WaitFor(const std::string& text, std::string* screen = nullptr) const {
    return Eventually([&] {
      std::string s = Screen();
      if (s.find(text) == std::string::npos) return false;
      if (screen) *screen = s;
      return true;
    });
  }
  // Waits for what the start shows: the splash, the notice of a missing
  // config.zrk, or the main menu with its panel of settings (the menu bar
  // alone is drawn before the splash, and may be shown before it).
  bool WaitForStart(std::string* screen) const {
    return Eventually([&] {
      *screen = Screen();
      for (const char* text : {"ВИЗУАЛИЗАТОР", "CONFIG.ZRK", "Размер сетки:"})
        if (screen->find(text) != std::string::npos) return true;
      return false;
    });
  }
  // Waits until the program has read every byte sent to its pane: the
  // terminal's input queue is empty.
  bool WaitKeysRead() const {
    // The answer comes after the server has written the keys to the pane.
    std::string tty = Shell(Tmux("display-message -p -t zerk '#{pane_tty}'"));
    tty = tty.substr(0, tty.find('\n'));
    const int fd = ::open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    const bool read = Eventually([fd] {
      int queued = -1;
      return ::ioctl(fd, FIONREAD, &queued) == 0 && queued == 0;
    });
    ::close(fd);
    return read;
  }
  // Waits until the screen no longer shows the text.
  void WaitGone(const std::string& text) const {
    Eventually([&] { return Screen().find(text) == std::string::npos; });
  }
  // Waits until the screen differs from before.
  bool WaitChange(const std::string& before) const {
    return Eventually([&] { return Screen() != before; });
  }
};

TEST_F(TtySession, StartMenuAndEsc) {
  if (::access(zerk_.c_str(), X_OK) != 0) GTEST_SKIP() << "the zerk program is not built yet";
  std::string script = "stty -a > " + Quote(home_ + "/stty.before") + "; " + Quote(zerk_) + " --frontend tty --home " +
                       Quote(home_) + "; echo EXIT=$?; stty -a > " + Quote(home_ + "/stty.tmp") + "; mv " +
                       Quote(home_ + "/stty.tmp") + " " + Quote(home_ + "/stty.after") + "; sleep 60";
  Shell(
      Tmux("new-session -d -s zerk -x 100 -y 30 -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 " + Quote("sh -c " + Quote(script))));
  std::string screen;
  ASSERT_TRUE(WaitForStart(&screen)) << "the program shows no main menu:\n" << screen;
  if (screen.find("ВИЗУАЛИЗАТОР") != std::string::npos) {
    Keys("Space");  // the splash waits for a key
    WaitGone("ВИЗУАЛИЗАТОР");
    ASSERT_TRUE(WaitFor("Размер сетки:", &screen)) << "the main menu is not there:\n" << Screen();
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
  Eventually([&] { return ::access((home_ + "/stty.after").c_str(), R_OK) == 0; });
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
                       "; echo EXIT=$?; stty -a > " + Quote(home + "/stty.tmp") + "; mv " + Quote(home + "/stty.tmp") +
                       " " + Quote(home + "/stty.after") + "; sleep 60";
  t.Start(script);
  std::string screen;
  for (int i = 0; i < 3; ++i) {
    if (!t.WaitForStart(&screen)) {
      ADD_FAILURE() << screen;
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
  EXPECT_NE(screen.find("Выход-Esc"), std::string::npos) << screen;
  const int target = std::atoi(ReadFile(pid).c_str());
  EXPECT_GT(target, 1) << ReadFile(pid);
  return target > 1 ? target : 0;
}

// After the program ended: the terminal's modes as before it, the cursor
// shown, the normal screen.
void ExpectTerminalAsFound(const TtySession& t, const std::string& home) {
  Eventually([&] { return ::access((home + "/stty.after").c_str(), R_OK) == 0; });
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
    NewServer();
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
    NewServer();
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
  Shell(
      Tmux("new-session -d -s zerk -x 90 -y 28 -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 " + Quote("sh -c " + Quote(script))));
  std::string screen;
  ASSERT_TRUE(WaitFor("ready", &screen)) << Screen() << ReadFile(log);
  EXPECT_NE(screen.find("╔══ Построить ══╗ Выход-Esc"), std::string::npos) << screen;

  struct Case {
    const char* keys;   // tmux key names
    const char* codes;  // what ReadKey gives, one a line
  };
  const Case cases[] = {
      {"Up", "0 72"},    {"Down", "0 80"},  {"Left", "0 75"}, {"Right", "0 77"}, {"Home", "0 71"}, {"End", "0 79"},
      {"PPage", "0 73"}, {"NPage", "0 81"}, {"IC", "0 82"},   {"DC", "0 83"},    {"F1", "0 59"},   {"F10", "0 68"},
      {"M-1", "0 120"},  {"M-9", "0 128"},  {"Enter", "13"},  {"Escape", "27"},  {"BSpace", "8"},  {"C-y", "25"},
      {"C-z", "26"},     {"C-j", "10"},     {"Ж", "134"},     {"я", "239"},      {"0", "48"},
  };
  std::string want;
  for (const Case& c : cases) {
    Keys(c.keys);
    std::string codes = c.codes;
    for (char& ch : codes)
      if (ch == ' ') ch = '\n';
    want += codes + "\n";
    // One key at a time, so that a lone Esc is not read with the next key.
    Eventually([&] { return ReadFile(log) == want; });
    EXPECT_EQ(ReadFile(log), want) << c.keys;
    want = ReadFile(log);
  }

  // The graphics screen in blocks (a filled half), then the text screen again.
  Keys("g");
  EXPECT_TRUE(WaitFor("█", &screen)) << screen;
  Keys("t");
  EXPECT_TRUE(WaitFor("ready", &screen)) << screen;

  // Ctrl+C asks the program to end; it ends in order and the terminal is back.
  Keys("C-c");
  ASSERT_TRUE(WaitFor("EXIT=", &screen)) << Screen();
  EXPECT_NE(screen.find("EXIT=0"), std::string::npos) << screen;
  EXPECT_NE(ReadFile(log).find("quit 2"), std::string::npos) << ReadFile(log);
  EXPECT_NE(screen.find("ready"), std::string::npos) << "the last screen stays:\n" << screen;
  Eventually([&] { return ::access((home_ + "/stty.after").c_str(), R_OK) == 0; });
  EXPECT_FALSE(ReadFile(home_ + "/stty.before").empty());
  EXPECT_EQ(ReadFile(home_ + "/stty.after"), ReadFile(home_ + "/stty.before"));
  EXPECT_EQ(Shell(Tmux("display-message -p -t zerk '#{cursor_flag} #{alternate_on}'")), "1 0\n");
}

// The row of the captured screen that holds the text, or -1.
int RowOf(const std::string& screen, const std::string& text) {
  std::istringstream in(screen);
  int row = 0;
  for (std::string line; std::getline(in, line); ++row)
    if (line.find(text) != std::string::npos) return row;
  return -1;
}

// Under tmux the start-up questions leave the pane's title alone: the kitty
// query, which tmux would take for a title, is not sent there.
TEST_F(TtySession, PaneTitleKeepsNoQuery) {
  const std::string log = home_ + "/keys.log";
  std::string script = Quote(ZERK_PROBE) + " " + Quote(log) + " " + Quote(ZERK_BUILD_DIR) + "; echo EXIT=$?; sleep 60";
  Shell(
      Tmux("new-session -d -s zerk -x 100 -y 30 -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 " + Quote("sh -c " + Quote(script))));
  const std::string title_before = Shell(Tmux("display-message -p -t zerk '#{pane_title}'"));
  ASSERT_TRUE(WaitFor("ready")) << Screen();
  auto title = [this] { return Shell(Tmux("display-message -p -t zerk '#{pane_title}'")); };
  EXPECT_EQ(title().find("Gi=31"), std::string::npos) << title();
  Keys("q");
  ASSERT_TRUE(WaitFor("EXIT=0")) << Screen();
  EXPECT_EQ(title().find("Gi=31"), std::string::npos) << title();
  EXPECT_EQ(title(), title_before);
}

// What the terminal front-end cannot work with is told in one line before
// the screen is taken, and the program ends with exit code 2.
TEST_F(TtySession, RefusesWhatItCannotShow) {
  ASSERT_EQ(::access(zerk_.c_str(), X_OK), 0) << zerk_;
  struct Case {
    const char* env;   // tmux -e settings
    const char* told;  // in the line
  } cases[] = {
      {"-e LANG=C -e LC_ALL=C", "needs a UTF-8 locale, not ANSI_X3.4-1968"},
      {"-e LANG=ru_RU.KOI8-R -e LC_ALL=POSIX", "LANG=C.UTF-8, for example"},
      {"-e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 -e ZERK_GRAPHICS=png",
       "ZERK_GRAPHICS=png is not one of kitty, sixel and text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env);
    std::string script = Quote(zerk_) + " --frontend tty --home " + Quote(home_) + "; echo EXIT=$?; sleep 60";
    Shell(Tmux(std::string("new-session -d -s zerk -x 160 -y 30 ") + c.env + " " + Quote("sh -c " + Quote(script))));
    std::string screen;
    ASSERT_TRUE(WaitFor("EXIT=", &screen)) << Screen();
    EXPECT_NE(screen.find("EXIT=2"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("zerk: "), 0u) << screen;
    EXPECT_NE(screen.find(c.told), std::string::npos) << screen;
    // Nothing else: the line, the exit code.
    EXPECT_EQ(RowOf(screen, "EXIT="), 1) << screen;
    NewServer();
  }
}

TEST_F(TtySession, SmallTerminalIsToldToGrow) {
  const std::string log = home_ + "/keys.log";
  std::string script = Quote(ZERK_PROBE) + " " + Quote(log) + " " + Quote(ZERK_BUILD_DIR) + "; sleep 60";
  Shell(Tmux("new-session -d -s zerk -x 60 -y 20 -e LANG=C.UTF-8 " + Quote("sh -c " + Quote(script))));
  std::string screen;
  EXPECT_TRUE(WaitFor("80x25", &screen)) << screen;
  EXPECT_EQ(screen.find("ready"), std::string::npos) << screen;
  // Keys typed while the notice shows are not acted on, also when the
  // terminal grows while the program still waits to tell a lone Esc from
  // the start of a sequence.
  Keys("x");
  Keys("Escape");
  ASSERT_TRUE(WaitKeysRead());
  // Growing the terminal redraws the screen.
  Shell(Tmux("resize-window -t zerk -x 100 -y 30"));
  EXPECT_TRUE(WaitFor("ready", &screen)) << screen;
  Keys("y");
  std::string keys;
  Eventually([&] {
    keys = ReadFile(log);
    return keys.find("121") != std::string::npos;
  });
  EXPECT_EQ(keys, "121\n") << "keys read: " << keys;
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
  Eventually([&] {
    bytes = ReadFile(out);
    std::size_t start = bytes.find("\x1bPq");
    return start != std::string::npos && bytes.find("\x1b\\", start) != std::string::npos;
  });
  std::size_t start = bytes.find("\x1bPq");
  ASSERT_NE(start, std::string::npos) << "no sixel image was sent";
  std::string image = bytes.substr(start, bytes.find("\x1b\\", start) - start);
  // A palette of the frame's two colours: black, and the probe's yellow
  // bar, colour 14, which is (255, 255, 85), in percent.
  EXPECT_TRUE(std::regex_search(image, std::regex("#[01];2;0;0;0"))) << image.substr(0, 300);
  EXPECT_TRUE(std::regex_search(image, std::regex("#[01];2;100;100;33"))) << image.substr(0, 300);
  EXPECT_EQ(image.find("#2;"), std::string::npos) << image.substr(0, 300);
  EXPECT_NE(image.find("\"1;1;"), std::string::npos) << "no raster size";
  // The same picture drawn again is not encoded again; a changed one is.
  auto images = [&] {
    std::string all = ReadFile(out);
    int n = 0;
    for (std::size_t at = all.find("\x1bPq"); at != std::string::npos; at = all.find("\x1bPq", at + 1)) ++n;
    return n;
  };
  Keys("r");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(images(), 1);
  Keys("c");
  Eventually([&] { return images() >= 2; });
  EXPECT_EQ(images(), 2);
  Keys("t");
  EXPECT_TRUE(WaitFor("ready")) << Screen();
  Keys("q");
  EXPECT_TRUE(WaitFor("EXIT=0")) << Screen();
}

// The colours tmux holds for each cell of a captured line with escapes:
// "fg/bg" as the last SGR codes set them, and the line's text.
struct ColouredLine {
  std::string text;              // UTF-8
  std::vector<std::string> sgr;  // one per byte of text
};
ColouredLine ParseSgr(const std::string& line) {
  ColouredLine out;
  std::string fg = "default", bg = "default";
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
      std::size_t end = line.find('m', i);
      if (end == std::string::npos) break;
      std::string codes = line.substr(i + 2, end - i - 2);
      std::size_t at = 0;
      while (at <= codes.size()) {
        std::size_t semi = codes.find(';', at);
        std::string c = codes.substr(at, semi == std::string::npos ? std::string::npos : semi - at);
        auto next = [&] {
          at = semi == std::string::npos ? codes.size() + 1 : semi + 1;
          semi = codes.find(';', at);
          return codes.substr(at, semi == std::string::npos ? std::string::npos : semi - at);
        };
        if (c == "0" || c.empty()) {
          fg = bg = "default";
        } else if (c == "38" || c == "48") {
          std::string kind = next();
          std::string value = next();
          (c == "38" ? fg : bg) = kind + ":" + value;
        } else if (c.size() == 2 && (c[0] == '3' || c[0] == '9')) {
          fg = c;
        } else if (c.size() == 2 && (c[0] == '4')) {
          bg = c;
        }
        if (semi == std::string::npos) break;
        at = semi + 1;
      }
      i = end + 1;
      continue;
    }
    out.text += line[i];
    out.sgr.push_back(fg + "/" + bg);
    ++i;
  }
  return out;
}

// The colours at the start of a text in a captured screen with escapes.
std::string ColoursOf(const std::string& screen, const std::string& text) {
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) {
    ColouredLine cl = ParseSgr(line);
    std::size_t at = cl.text.find(text);
    if (at != std::string::npos) return cl.sgr[at];
  }
  return "absent";
}

// The colours of the first blank within four cells after a text, where
// those differ from the text's: a cursor; empty when there is none.
std::string CursorAfter(const std::string& screen, const std::string& text) {
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) {
    ColouredLine cl = ParseSgr(line);
    std::size_t at = cl.text.find(text);
    if (at == std::string::npos) continue;
    const std::string own = cl.sgr[at];
    at += text.size();
    for (int cell = 0; cell < 4 && at < cl.text.size(); ++cell) {
      if (cl.text[at] == ' ' && cl.sgr[at] != own) return cl.sgr[at];
      do ++at;  // to the next UTF-8 character
      while (at < cl.text.size() && (static_cast<unsigned char>(cl.text[at]) & 0xC0) == 0x80);
    }
    return "";
  }
  return "";
}

// Cells of the picture as a captured screen holds them: Braille cells by
// their number of dots, and solid blocks.
struct InkCount {
  int braille = 0, few_dots = 0, blocks = 0;
};
InkCount CountInk(const std::string& screen) {
  InkCount n;
  for (std::size_t i = 0; i + 2 < screen.size(); ++i) {
    auto b0 = static_cast<unsigned char>(screen[i]), b1 = static_cast<unsigned char>(screen[i + 1]),
         b2 = static_cast<unsigned char>(screen[i + 2]);
    if (b0 != 0xE2) continue;
    char32_t cp = ((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F);
    if (cp >= 0x2801 && cp <= 0x28FF) {
      ++n.braille;
      if (__builtin_popcount(cp - 0x2800) <= 4) ++n.few_dots;
    } else if (cp == 0x2588 || cp == 0x2580 || cp == 0x2584 || cp == 0x2593 || cp == 0x258C) {
      ++n.blocks;
    }
  }
  return n;
}

// How many Braille cells of a captured screen with escapes have each
// foreground colour.
std::map<std::string, int> BrailleColours(const std::string& screen) {
  std::map<std::string, int> n;
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) {
    ColouredLine cl = ParseSgr(line);
    for (std::size_t i = 0; i + 2 < cl.text.size(); ++i) {
      auto b0 = static_cast<unsigned char>(cl.text[i]), b1 = static_cast<unsigned char>(cl.text[i + 1]);
      // U+2801 to U+28FF: E2 A0 81 to E2 A3 BF
      if (b0 != 0xE2 || b1 < 0xA0 || b1 > 0xA3 || (b1 == 0xA0 && static_cast<unsigned char>(cl.text[i + 2]) == 0x80))
        continue;
      ++n[cl.sgr[i].substr(0, cl.sgr[i].find('/'))];
    }
  }
  return n;
}

// The graphics screen in a terminal without an image protocol, on the
// bundled example: lines as thin dot lines, every text of the screen as
// characters in its colours.
// The program in a cols x rows pane drawing the graphics screen in
// characters, through "Файлы" (the first grid file and its first function
// file) and "Построить" on the bundled example, to its positioning.
class TtyGraphics : public TtySession {
 protected:
  void Step(const char* keys, const char* wait) {
    Keys(keys);
    EXPECT_TRUE(WaitFor(wait, &screen_)) << keys << " for " << wait << ":\n" << Screen();
  }
  // Starts the program in a cols x rows pane with the arguments after its
  // options and waits for its splash.
  void StartInPane(int cols, int rows, const std::string& args) {
    ASSERT_EQ(::access(zerk_.c_str(), X_OK), 0) << zerk_;
    std::string script = Quote(zerk_) + " --frontend tty --home " + Quote(home_) + args + "; echo EXIT=$?; sleep 60";
    Shell(Tmux("new-session -d -s zerk -x " + std::to_string(cols) + " -y " + std::to_string(rows) +
               " -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 -e ZERK_GRAPHICS=text " + Quote("sh -c " + Quote(script))));
    ASSERT_TRUE(WaitFor("ВИЗУАЛИЗАТОР", &screen_)) << Screen();
  }
  void BuildExample(int cols, int rows) {
    StartInPane(cols, rows, "");
    if (HasFatalFailure()) return;
    Keys("Space");
    WaitGone("ВИЗУАЛИЗАТОР");
    Step("Right Enter", "PCT-файл ║");
    Step("Enter", "SECTOR.XY");
    Step("Enter", "nX*nY =     41*13");
    Step("Enter", "ANNULUSC.F2D");
    Keys("Enter");
    WaitGone("Установите");
    Step("Escape", "ANNULUS.F2D.  Тип");
    Step("Right Enter", "[Esc] - выход.");
    Step("", "X0=");
  }
  // The bundled task from the command line, drawn: Enter at the splash,
  // Enter on "Построить", to its positioning.
  void BuildTask(int cols, int rows) {
    StartInPane(cols, rows, " " + Quote(std::string(ZERK_SOURCE_DIR) + "/examples/ANNULUS.PCT"));
    if (HasFatalFailure()) return;
    Keys("Enter");
    WaitGone("ВИЗУАЛИЗАТОР");
    Step("Enter", "[Esc] - выход.");
    Step("", "X0=");
  }
  // The screen once it has stayed the same for a moment.
  std::string Settled() {
    std::string before = Screen();
    for (int i = 0; i < 30; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      std::string now = Screen();
      if (now == before) return now;
      before = now;
    }
    return before;
  }

  std::string screen_;
};

// The number after a label on the captured screen, and its row; row -1
// when the label is not there.
struct Reading {
  int row = -1;
  long value = 0;
};
Reading Read(const std::string& screen, const std::string& label) {
  std::istringstream in(screen);
  int row = 0;
  std::smatch m;
  const std::regex number(label + " *(-?[0-9]+)");
  for (std::string line; std::getline(in, line); ++row)
    if (std::regex_search(line, m, number)) return Reading{row, std::stol(m[1])};
  return {};
}

TEST_F(TtyGraphics, GraphicsScreenAsCharacters) {
  BuildExample(100, 30);
  std::string& screen = screen_;
  auto step = [this](const char* keys, const char* wait) { Step(keys, wait); };
  // "Построить": the picture, its help lines and the positioning panel.
  EXPECT_TRUE(WaitFor("ScXY=", &screen)) << screen;
  EXPECT_TRUE(WaitFor("[Ins,Shift+Ins] - масштаб по Y.", &screen)) << screen;
  EXPECT_TRUE(std::regex_search(screen, std::regex("X0= *-?[0-9]+"))) << screen;
  EXPECT_TRUE(std::regex_search(screen, std::regex("Y0= *-?[0-9]+"))) << screen;
  EXPECT_NE(screen.find("ScXY="), std::string::npos) << screen;
  EXPECT_NE(screen.find("[Ins,Shift+Ins] - масштаб по Y."), std::string::npos) << screen;
  EXPECT_NE(screen.find("Построить"), std::string::npos) << "the frame's caption\n" << screen;
  // The panel follows the picture as it moves.
  const Reading x0 = Read(screen, "X0="), y0 = Read(screen, "Y0=");
  Keys("Right");
  Eventually([&] { return Read(Screen(), "X0=").value != x0.value; });
  screen = Settled();
  EXPECT_GT(Read(screen, "X0=").value, x0.value) << screen;
  EXPECT_EQ(Read(screen, "Y0=").value, y0.value) << screen;
  // Isolines as lines: most picture cells hold a few dots.
  InkCount ink = CountInk(screen);
  EXPECT_GT(ink.braille, 300) << screen;
  EXPECT_GT(2 * ink.few_dots, ink.braille) << screen;
  EXPECT_LT(20 * ink.blocks, ink.braille) << screen;

  // The work menu, "Построить" highlighted as the screen highlights it.
  step("Escape", "Выход-Esc");
  EXPECT_NE(screen.find("Главное меню"), std::string::npos) << "the frame's caption\n" << screen;
  std::string coloured = Shell(Tmux("capture-pane -e -p -t zerk"));
  for (const char* item : {"Загрузить", "Построить", "Очистить", "Маркировать", "Рисовать", "Надписывать", "Печать",
                           "УбратьАтрибуты", "СохранитьКакBMP", "Выход-Esc"})
    EXPECT_NE(screen.find(item), std::string::npos) << item << "\n" << screen;
  EXPECT_NE(ColoursOf(coloured, "Построить"), "absent");
  EXPECT_NE(ColoursOf(coloured, "Построить"), ColoursOf(coloured, "Загрузить")) << coloured;
  EXPECT_EQ(ColoursOf(coloured, "Очистить"), ColoursOf(coloured, "Загрузить")) << coloured;
  // The highlight follows the arrow.
  Keys("Right");
  Eventually([&] {
    coloured = Shell(Tmux("capture-pane -e -p -t zerk"));
    return ColoursOf(coloured, "Очистить") != ColoursOf(coloured, "Загрузить");
  });
  EXPECT_NE(ColoursOf(coloured, "Очистить"), ColoursOf(coloured, "Загрузить")) << coloured;
  EXPECT_EQ(ColoursOf(coloured, "Построить"), ColoursOf(coloured, "Загрузить")) << coloured;

  // "Маркировать": the level menu lists every level.
  step("Right Enter", "Уровни:");
  const auto level = [](int i) {
    char item[32];
    std::snprintf(item, sizeof item, "%2d: ", i);
    return std::regex(std::string(item) + " ?-?[0-9]\\.[0-9]+E[-+][0-9]+");
  };
  // Once the menu is drawn to its last level and its prompt.
  Eventually([&] {
    screen = Screen();
    return std::regex_search(screen, level(26)) &&
           screen.find("ВЫБЕРЕТЕ УРОВЕНЬ И НАЖМИТЕ [Enter]") != std::string::npos;
  });
  for (int i = 1; i <= 26; ++i) EXPECT_TRUE(std::regex_search(screen, level(i))) << i << "\n" << screen;
  EXPECT_NE(screen.find("ВЫБЕРЕТЕ УРОВЕНЬ И НАЖМИТЕ [Enter]"), std::string::npos) << screen;
  step("Escape", "Выход-Esc");

  // "СохранитьКакBMP": the name prompt shows what is typed.
  step("Right Right Right Right Right Right Right Enter", "ВВЕДИТЕ ИМЯ BMP-ФАЙЛА");
  // As many as the prompt holds (80): the name offered is the data
  // directory's, as long as the build folder's path makes it.
  std::string erase;
  for (int i = 0; i < 80; ++i) erase += " BSpace";
  Keys(erase);
  WaitGone("ANNULUS");
  // The empty field's cursor stands as a blank cell in its own colours
  // within three cells of the prompt.
  std::string cursor = CursorAfter(Shell(Tmux("capture-pane -e -p -t zerk")), "ВВЕДИТЕ ИМЯ BMP-ФАЙЛА: ");
  EXPECT_NE(cursor, "") << Screen();
  EXPECT_NE(cursor, ColoursOf(Shell(Tmux("capture-pane -e -p -t zerk")), "ВВЕДИТЕ ИМЯ BMP-ФАЙЛА: "));
  Keys("P I C T U R E 7");
  EXPECT_TRUE(WaitFor("ВВЕДИТЕ ИМЯ BMP-ФАЙЛА: ", &screen));
  EXPECT_TRUE(WaitFor("PICTURE7", &screen)) << Screen();
  EXPECT_NE(RowOf(screen, "PICTURE7"), -1);
  EXPECT_EQ(RowOf(screen, "PICTURE7"), RowOf(screen, "BMP-ФАЙЛА")) << screen;
}

// The bundled example draws its isolines over the grid: the cells they
// share show the isolines' colours, so the isolines are seen.
TEST_F(TtyGraphics, IsolinesOverTheGridKeepTheirColours) {
  for (const auto& [cols, rows] : {std::pair{80, 25}, std::pair{100, 30}, std::pair{200, 60}}) {
    SCOPED_TRACE(std::to_string(cols) + "x" + std::to_string(rows));
    BuildTask(cols, rows);
    Settled();
    const std::map<std::string, int> colours = BrailleColours(Shell(Tmux("capture-pane -e -p -t zerk")));
    // The isolines in the two colours of the levels below and above zero,
    // the grid (where no isoline passes) and the frame: three colours,
    // each in a good part of the picture.
    std::vector<int> counts;
    int all = 0;
    for (const auto& [fg, n] : colours) counts.push_back(n), all += n;
    std::sort(counts.rbegin(), counts.rend());
    ASSERT_GE(counts.size(), 3u) << ::testing::PrintToString(colours);
    EXPECT_GT(10 * counts[2], all) << ::testing::PrintToString(colours);
    NewServer();
  }
}

// The lines of a captured screen.
std::vector<std::string> Lines(const std::string& screen) {
  std::vector<std::string> rows;
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  return rows;
}

// The cell (row, column) where a text starts on a captured screen; row -1
// when it is not there.
std::pair<int, int> CellOf(const std::string& screen, const std::string& text) {
  const std::vector<std::string> rows = Lines(screen);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::size_t at = rows[r].find(text);
    if (at == std::string::npos) continue;
    int col = 0;
    for (std::size_t i = 0; i < at; ++i) col += (static_cast<unsigned char>(rows[r][i]) & 0xC0) != 0x80;
    return {static_cast<int>(r), col};
  }
  return {-1, 0};
}

// The longest run of Braille cells in a line of a captured screen, and
// whether it holds any.
int BrailleRun(const std::string& line) {
  int best = 0, run = 0;
  for (std::size_t i = 0; i < line.size();) {
    const auto b0 = static_cast<unsigned char>(line[i]);
    const bool braille = b0 == 0xE2 && i + 2 < line.size() && static_cast<unsigned char>(line[i + 1]) >= 0xA0 &&
                         static_cast<unsigned char>(line[i + 1]) <= 0xA3;
    run = braille ? run + 1 : 0;
    best = std::max(best, run);
    i += b0 < 0x80 ? 1 : b0 < 0xE0 ? 2 : b0 < 0xF0 ? 3 : 4;
  }
  return best;
}

// The frame's top left corner on a captured screen: the row of the first
// long run of Braille cells (the top line) and the column where it starts.
std::pair<int, int> FrameCorner(const std::string& screen, int cols) {
  const std::vector<std::string> rows = Lines(screen);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (BrailleRun(rows[r]) <= cols / 4) continue;
    int col = 0;
    for (std::size_t i = 0; i < rows[r].size(); ++i) {
      const auto b = static_cast<unsigned char>(rows[r][i]);
      if (b == 0xE2 && i + 1 < rows[r].size() && (static_cast<unsigned char>(rows[r][i + 1]) & 0xFC) == 0xA0) break;
      col += (b & 0xC0) != 0x80;
    }
    return {static_cast<int>(r), col};
  }
  return {-1, 0};
}

// The picture keeps its place, and its frame, while the prompts below it
// come and go: the frame's corner stays in one cell through positioning,
// the work menu, "Рисовать" and "Надписывать"; the help lines stand below
// the frame's bottom line, never over it.
TEST_F(TtyGraphics, ThePictureKeepsItsPlaceAndItsFrame) {
  const std::string help = "[Esc] - выход.";
  for (const auto& [cols, rows] : {std::pair{80, 25}, std::pair{100, 30}, std::pair{200, 60}}) {
    SCOPED_TRACE(std::to_string(cols) + "x" + std::to_string(rows));
    BuildTask(cols, rows);
    std::string screen = Settled();
    const std::pair<int, int> corner = FrameCorner(screen, cols);
    ASSERT_NE(corner.first, -1) << screen;
    // Below the help lines nothing of the picture, and above them the
    // frame's bottom line.
    const std::vector<std::string> lines = Lines(screen);
    const int help_row = RowOf(screen, help);
    ASSERT_GT(help_row, 0) << screen;
    for (int r = help_row; r < help_row + 2 && r < static_cast<int>(lines.size()); ++r)
      EXPECT_EQ(BrailleRun(lines[static_cast<std::size_t>(r)]), 0) << "a help line over the picture\n" << screen;
    int last = help_row - 1;
    while (last > 0 && BrailleRun(lines[static_cast<std::size_t>(last)]) == 0) --last;
    EXPECT_GT(BrailleRun(lines[static_cast<std::size_t>(last)]), cols / 4) << "no bottom line of the frame\n" << screen;
    struct Stage {
      const char* keys;
      const char* shows;
    } stages[] = {
        {"Escape", "Выход-Esc"}, {"Right Right Right Enter", "ВЫБОР ПОЛОЖЕНИЯ."},
        {"Escape", "Выход-Esc"}, {"Right Right Right Right Enter", "[Enter]-начать ввод."},
        {"Escape", "Выход-Esc"},
    };
    for (const Stage& st : stages) {
      Step(st.keys, st.shows);
      screen = Settled();
      EXPECT_EQ(FrameCorner(screen, cols), corner) << st.keys << " moved the picture\n" << screen;
    }
    NewServer();
  }
}

// "Рисовать" and "Надписывать": the cursor's read-out beside the picture
// and the text the user types on it read as characters, and follow what
// happens to them.
TEST_F(TtyGraphics, ReadOutAndTypedTextAsCharacters) {
  BuildExample(100, 30);
  Step("Escape", "Выход-Esc");
  Step("Right Right Right Enter", "ВЫБОР ПОЛОЖЕНИЯ.  [1..9]-шаг. [F4]-рисовать.");
  std::string screen = Settled();
  const Reading x = Read(screen, "X="), y = Read(screen, "Y=");
  ASSERT_NE(x.row, -1) << screen;
  ASSERT_NE(y.row, -1) << screen;
  // Five rows in their order: X, its picture coordinate, Y, its picture
  // coordinate, the function value.
  const std::regex real("\\( ?-?[0-9]\\.[0-9]+E[-+][0-9]+\\)");
  std::istringstream in(screen);
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  ASSERT_LT(y.row + 2, static_cast<int>(rows.size()));
  EXPECT_TRUE(std::regex_search(rows[x.row + 1], real)) << screen;
  EXPECT_EQ(y.row, x.row + 2) << screen;
  EXPECT_TRUE(std::regex_search(rows[y.row + 1], real)) << screen;
  EXPECT_TRUE(std::regex_search(rows[y.row + 2], std::regex("F= ?-?[0-9]\\.[0-9]+E[-+][0-9]+"))) << screen;
  // Two steps of four pixels to the right: the new X, the same Y.
  Keys("Right Right");
  // Both steps: the screen may pause long after the first.
  Eventually([&] { return Read(Screen(), "X=").value == x.value + 8; });
  screen = Settled();
  EXPECT_EQ(Read(screen, "X=").value, x.value + 8) << screen;
  EXPECT_EQ(Read(screen, "Y=").value, y.value) << screen;
  Step("Escape", "Выход-Esc");

  // A block of two lines typed on the picture stands as two lines of text.
  Step("Right Right Right Right Enter", "[Enter]-начать ввод.");
  Step("Enter", "ВВОД БЛОКА ТЕКСТА.");
  Keys("H e l l o Enter W o r l d");
  ASSERT_TRUE(WaitFor("World", &screen)) << Screen();
  const int hello = RowOf(screen, "Hello"), world = RowOf(screen, "World");
  ASSERT_NE(hello, -1) << screen;
  EXPECT_EQ(world, hello + 1) << screen;
  EXPECT_EQ(screen.find("World") - screen.rfind('\n', screen.find("World")),
            screen.find("Hello") - screen.rfind('\n', screen.find("Hello")))
      << "the lines start in one column\n"
      << screen;
  // Moved away and cancelled: the block is gone, and so are its texts.
  Step("C-z", "ПРЕМЕЩЕНИЕ БЛОКА.");
  Step("Escape", "[Enter]-начать ввод.");
  WaitGone("Hello");
  WaitGone("World");
  screen = Settled();
  EXPECT_EQ(screen.find("Hello"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("World"), std::string::npos) << screen;
  Step("Escape", "Выход-Esc");
}

// A typed block, placed where it was typed or moved, and a label written
// on a marked level stay characters, at their new places.
TEST_F(TtyGraphics, PlacedAndMovedTextsStayCharacters) {
  // A block typed at the cursor, moved with the keys and placed.
  auto write_block = [this](const char* keys, const char* text, const char* moves) {
    Step("Enter", "ВВОД БЛОКА ТЕКСТА.");
    Keys(keys);
    EXPECT_TRUE(WaitFor(text)) << Screen();
    Step("C-z", "ПРЕМЕЩЕНИЕ БЛОКА.");
    Keys(moves);
    Step("Enter", "[Enter]-начать ввод.");
    return Settled();
  };
  for (const auto& [cols, rows] : {std::pair{80, 25}, std::pair{100, 30}, std::pair{200, 60}}) {
    SCOPED_TRACE(std::to_string(cols) + "x" + std::to_string(rows));
    BuildTask(cols, rows);
    Step("Escape", "Выход-Esc");
    Step("Right Right Right Right Enter", "[Enter]-начать ввод.");
    // Placed where it was typed (the cursor, back at the block's corner,
    // takes the first letter).
    std::string screen = write_block("H e l l o Enter W o r l d", "World", "");
    const std::pair<int, int> typed = CellOf(screen, "ello"), second = CellOf(screen, "World");
    ASSERT_NE(typed.first, -1) << screen;
    EXPECT_GT(second.first, typed.first) << screen;
    // The lines start in one column ("ello" a letter on, where the
    // terminal's columns are narrower than the letters, as at 200x60).
    EXPECT_GE(typed.second, second.second) << screen;
    EXPECT_LE(typed.second, second.second + 2) << screen;
    // Another block, moved before it is placed.
    screen = write_block("M o v e d", "Moved", "9 Right Right Down Down Down");
    const std::pair<int, int> moved = CellOf(screen, "Moved");
    EXPECT_GT(moved.first, second.first) << screen;
    EXPECT_GT(moved.second, second.second) << screen;
    EXPECT_EQ(CellOf(screen, "World"), second) << screen;
    Step("Escape", "Выход-Esc");
    // "Маркировать": a level chosen, its label written beside it.
    Step("Right Right Enter", "ВЫБЕРЕТЕ УРОВЕНЬ И НАЖМИТЕ [Enter]");
    Step("Enter", "[Enter]-начать ввод.");
    screen = write_block("L a b e l 7", "Label7", "9 Down Down Right Right");
    EXPECT_NE(CellOf(screen, "Label7").first, -1) << screen;
    NewServer();
  }
}

// A terminal of 80x25: the rows that do not fit at their place go whole
// below the picture, in their order, each on a row of its own.
TEST_F(TtyGraphics, NarrowTerminalKeepsRowsWhole) {
  BuildExample(80, 25);
  std::string screen = Settled();
  const int help1 = RowOf(screen, "[Esc] - выход.   [Стрелки] - двигать.   [+,-] - масштаб по X,Y.");
  const int help2 = RowOf(screen, "[Ins,Shift+Ins] - масштаб по Y.   [Del] - сетка.  [1..9] - шаг.");
  EXPECT_NE(help1, -1) << screen;
  EXPECT_EQ(help2, help1 + 1) << screen;
  EXPECT_NE(Read(screen, "X0=").row, -1) << screen;
  EXPECT_NE(Read(screen, "Y0=").row, -1) << screen;
  Step("Escape", "Выход-Esc");
  screen = Settled();
  const int caption = RowOf(screen, "Главное меню");
  const int row1 = RowOf(screen, "Загрузить"), row2 = RowOf(screen, "Печать");
  EXPECT_GT(row1, caption) << screen;
  EXPECT_EQ(row2, row1 + 1) << screen;
  EXPECT_EQ(RowOf(screen, "Надписывать"), row1) << screen;
  EXPECT_EQ(RowOf(screen, "Выход-Esc"), row2) << screen;
  // In the order of the screen, with no picture between them.
  std::istringstream in(screen);
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  ASSERT_LT(row2, static_cast<int>(rows.size()));
  EXPECT_TRUE(std::regex_search(rows[row1], std::regex("^ *Загрузить +Построить +Очистить +Маркировать +Рисовать +"
                                                       "Надписывать *$")))
      << rows[row1];
  EXPECT_TRUE(std::regex_search(rows[row2], std::regex("^ *Печать +УбратьАтрибуты +СохранитьКакBMP +Выход-Esc *$")))
      << rows[row2];
  // The highlight is still told apart.
  std::string coloured = Shell(Tmux("capture-pane -e -p -t zerk"));
  EXPECT_NE(ColoursOf(coloured, "Построить"), ColoursOf(coloured, "Загрузить")) << coloured;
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
    NewServer();
  }
}

// The zerk executable: reads its few options, chooses the front-end and
// runs the program.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/state.h"
#include "platform/conf_dir.h"
#include "platform/dos.h"
#include "platform/front/front.h"
#include "platform/front/headless.h"
#include "platform/front/window_host.h"
#include "platform/machine.h"
#include "shell/command_line.h"
#include "shell/render.h"
#include "shell/shell.h"

namespace {

const char kUsage[] =
    "usage: zerk [--home DIR] [--frontend auto|sdl|tty] [--scale N] [--script FILE [--trace FILE]]\n"
    "            [TASK.PCT]\n"
    "       zerk --version\n"
    "\n"
    "  TASK.PCT         start with this picture task read (Enter on \"Построить\"\n"
    "                   draws it); a relative data directory in it is taken from\n"
    "                   the task's folder\n"
    "  --home DIR       directory of config.zrk and the driver files (default: the\n"
    "                   program's own directory; config.zrk in ~/.config/zerk when\n"
    "                   that cannot be written)\n"
    "  --frontend KIND  auto (a window when a display is there, else the terminal),\n"
    "                   sdl (a window) or tty (the terminal)\n"
    "  --scale N        the window enlarges the screen N times (1 to 8; default:\n"
    "                   as much as the display holds)\n"
    "  --script FILE    headless run: keys from FILE, screens written on request\n"
    "  --trace FILE     with --script: beeps, mode changes and the exit code\n"
    "\n"
    "       zerk render TASK.PCT -o OUT [--home DIR] [--bmp-colours screen|bw|wb]\n"
    "       zerk render GRID.XY FUNC.F2D -o OUT [--style isolines|tone|grid] [--levels N] ...\n"
    "                   draws a picture without the menus into OUT.bmp, .png, .svg,\n"
    "                   .geojson or .csv (zerk render --help); IN.csv or IN.nc for the\n"
    "                   grid and function files: a table or a NetCDF variable\n"
    "       zerk convert IN -o GRID.XY [FUNC.F2D]\n"
    "                   writes a table or a NetCDF variable as the program's files\n"
    "                   (zerk convert --help)\n";

// scale stays text until ParseArgs has checked it; scale_given tells an empty --scale value, which
// is refused, from no --scale at all.
struct Options {
  std::string home, frontend = "auto", script, trace, scale, task;
  bool scale_given = false;
};

// 0 to go on, otherwise the exit code.
int ParseArgs(int argc, char** argv, Options& o) {
  // The handlers write straight into o by reference, so values read before a refused word are
  // already stored when ParseArgs returns its error code.
  const std::vector<CommandOption> options = {
      {{"--help", "-h"},
       false,
       [](const std::string&) {
         // The false comes back as kStopped, which ParseArgs turns into -1 and main into exit code
         // 0.
         std::fputs(kUsage, stdout);
         return false;
       }},
      {{"--version"},
       false,
       [](const std::string&) {
         std::puts("zerk " ZERK_VERSION);
         return false;
       }},
      {{"--home"}, true, StoreIn(o.home)},
      {{"--frontend"}, true, StoreIn(o.frontend)},
      {{"--script"}, true, StoreIn(o.script)},
      {{"--trace"}, true, StoreIn(o.trace)},
      {{"--scale"},
       true,
       [&o](const std::string& v) {
         o.scale = v;
         o.scale_given = true;
         return true;
       }},
  };
  // One task at the most.
  const CommandLineResult r = ReadCommandLine(argc, argv, 1, options, [&o](const std::string& word) {
    // ReadCommandLine refuses empty words itself, so an empty o.task can only mean that no task
    // was taken yet. A second one is refused and reported like an unknown option.
    if (!o.task.empty()) return false;
    o.task = word;
    return true;
  });
  // 0 would tell main to go on, so a finished --help or --version needs a value of its own; main
  // maps every negative code to 0.
  if (r.end == CommandLineEnd::kStopped) return -1;
  if (r.end == CommandLineEnd::kRefused) {
    std::fprintf(stderr, "zerk: unknown or incomplete option \"%s\"\n%s", r.word.c_str(), kUsage);
    return 2;
  }
  if (o.frontend != "auto" && o.frontend != "sdl" && o.frontend != "tty") {
    std::fprintf(stderr, "zerk: unknown front-end \"%s\" (auto, sdl or tty)\n", o.frontend.c_str());
    return 2;
  }
  // Exactly one digit passes: "8" does, "08", "10" and "" do not. main relies on this when it
  // computes the scale as o.scale[0] - '0'.
  if (o.scale_given && (o.scale.size() != 1 || o.scale[0] < '1' || o.scale[0] > '8')) {
    std::fprintf(stderr, "zerk: --scale takes a whole number from 1 to 8, not \"%s\"\n", o.scale.c_str());
    return 2;
  }
  if (!o.trace.empty() && o.script.empty()) {
    std::fprintf(stderr, "zerk: --trace needs --script\n");
    return 2;
  }
  return 0;
}

// Serves files as well as folders. realpath also resolves symbolic links; a path it cannot resolve
// comes back unchanged.
std::string AbsoluteDir(const std::string& d) {
  char buf[PATH_MAX];
  if (::realpath(d.c_str(), buf) != nullptr) return buf;
  return d;
}

bool IsDir(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The program's folder (host bytes, ending with "/"): the executable's own,
// where the build puts the driver files and config.zrk beside zerk; for an
// installed zerk, which has none beside it, the data folder the install made
// (ZERK_DATA_RELDIR from the executable's folder).
std::string ProgramDir() {
  char buf[PATH_MAX];
  // readlink writes no terminating zero, so the string below is built from the returned length.
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "./";
  std::string p(buf, static_cast<std::size_t>(n));
  // The + 1 keeps the slash: "/usr/bin/zerk" gives "/usr/bin/", to which file names can be
  // appended directly.
  std::string dir = p.substr(0, p.rfind('/') + 1);
  const std::string data = dir + ZERK_DATA_RELDIR;
  // egavga.bgi serves as the mark of a folder holding the driver files. The data folder is taken
  // only when that file is absent here and the data folder exists; otherwise the executable's
  // folder stands.
  if (::access((dir + "egavga.bgi").c_str(), F_OK) != 0 && IsDir(data)) return AbsoluteDir(data) + "/";
  return dir;
}

// The program's folder and the folder of config.zrk: --home names both;
// otherwise config.zrk moves to the user's folder when the program's
// cannot be written.
void SetFolders(const std::string& home) {
  if (!home.empty()) {
    // Returning here skips ChooseConfDir, so a folder given by --home is not exchanged for the
    // user's one.
    dos::SetExeDir(AbsoluteDir(home));
    return;
  }
  std::string dir = ProgramDir();
  dos::SetExeDir(dir);
  dos::SetConfDir(dos::ChooseConfDir(dir));
}

// The task of the command line as its folder and name (host bytes); false
// with a message when it cannot be read.
bool FindTask(const std::string& task) {
  // O_NONBLOCK keeps the open from waiting for a writer when the name is a FIFO; the S_ISREG test
  // then turns the FIFO down.
  int fd = ::open(task.c_str(), O_RDONLY | O_NONBLOCK);
  struct stat st {};
  const bool ok = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  // EINVAL marks a name that opened but failed the test for a regular file; the message below
  // words it that way instead of using strerror.
  const int err = fd < 0 ? errno : EINVAL;
  if (fd >= 0) ::close(fd);
  if (!ok) {
    std::fprintf(stderr, "zerk: cannot read the task %s: %s\n", task.c_str(),
                 err == EINVAL ? "not a regular file" : std::strerror(err));
    return false;
  }
  std::string full = AbsoluteDir(task);
  std::size_t cut = full.rfind('/');
  // For a file in the root, such as "/A.PCT", cut is 0 and the substring would be empty, so "/" is
  // given explicitly.
  sh.task_dir = cut == 0 ? "/" : full.substr(0, cut);
  sh.task_name = full.substr(cut + 1);
  return true;
}

// A script is typed keys: anything near this size is no script (a device
// such as /dev/zero would otherwise be read until memory runs out).
constexpr std::size_t kMaxScriptBytes = std::size_t{16} << 20;

// The whole script; false with a sentence in error.
bool ReadScript(const std::string& path, std::string& text, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the script " + path;
    return false;
  }
  std::vector<char> buf(1 << 16);
  // The last, short read sets the stream's fail state but still delivers bytes, hence the gcount
  // test. A script of 70000 bytes arrives as 65536 and then 4464; the next read gives 0 and ends
  // the loop.
  while (in.read(buf.data(), static_cast<std::streamsize>(buf.size())) || in.gcount() > 0) {
    text.append(buf.data(), static_cast<std::size_t>(in.gcount()));
    // Tested after every block, so text outgrows the limit by one block of 64 KiB at the most.
    if (text.size() > kMaxScriptBytes) {
      error = "the script " + path + " is larger than 16 MiB";
      return false;
    }
  }
  // The loop ends the same way at the end of the file and on a read error; only bad() tells them
  // apart.
  if (in.bad()) {
    error = "cannot read the script " + path;
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The subcommands count only as the first word and parse their own options. A task file really
  // called "render" can still be opened as "./render".
  if (argc >= 2 && std::strcmp(argv[1], "convert") == 0) return ConvertMain(argc, argv, 2);
  if (argc >= 2 && std::strcmp(argv[1], "render") == 0) {
    RenderOptions r;
    if (int rc = ParseRenderArgs(argc, argv, 2, r)) return rc < 0 ? 0 : rc;
    SetFolders(r.home);
    return RenderMain(r);
  }
  Options o;
  if (int rc = ParseArgs(argc, argv, o)) return rc < 0 ? 0 : rc;
  SetFolders(o.home);
  // The task and the script are checked before a front-end is installed, so a refusal is a plain
  // line on stderr with exit code 2.
  if (!o.task.empty() && !FindTask(o.task)) return 2;

  front::HeadlessFrontend* headless = nullptr;
  if (!o.script.empty()) {
    std::string text, error;
    if (!ReadScript(o.script, text, error)) {
      std::fprintf(stderr, "zerk: %s\n", error.c_str());
      return 2;
    }
    std::vector<front::ScriptEntry> entries;
    if (!front::ParseScript(text, entries, error)) {
      std::fprintf(stderr, "zerk: %s: %s\n", o.script.c_str(), error.c_str());
      return 2;
    }
    auto fe = std::make_unique<front::HeadlessFrontend>(std::move(entries), o.trace);
    // A trace that cannot be written is reported now, before the program runs.
    if (!fe->TraceError().empty()) {
      std::fprintf(stderr, "zerk: cannot write the trace %s: %s\n", o.trace.c_str(), fe->TraceError().c_str());
      return 2;
    }
    // The raw pointer has to be taken before the move empties fe. It is used after ZerkMain, while
    // the front-end is still installed.
    headless = fe.get();
    pc::SetFrontend(std::move(fe));
  } else {
    std::string error;
    front::WindowOptions window;
    // 0 stands for no --scale; a given digit becomes its number, "3" giving 3.
    window.scale = o.scale_given ? o.scale[0] - '0' : 0;
    auto fe = front::CreateInteractive(o.frontend, window, error);
    if (!fe) {
      std::fprintf(stderr, "zerk: %s\n", error.c_str());
      return 2;
    }
    pc::SetFrontend(std::move(fe));
  }

  int code = ZerkMain();
  if (headless != nullptr) {
    // Both calls go through the raw pointer, so they must stay ahead of SetFrontend(nullptr)
    // below, which gives the front-end up.
    headless->FlushDumps();
    headless->TraceExit(code);
  }
  front::RestoreTerminal();
  pc::SetFrontend(nullptr);
  // Said after the terminal is back, where it can be read.
  if (cfg.ConfWriteError != 0)
    std::fprintf(stderr, "zerk: config.zrk was not written: %s\n", dos::ErrorText(cfg.ConfWriteError));
  return code;
}

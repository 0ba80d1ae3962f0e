// The zerk executable: reads its few options, chooses the front-end and
// runs the program.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "contour/isojoin.h"
#include "core/lang.h"
#include "dos/conf_dir.h"
#include "dos/dos.h"
#include "front/cursor_shape.h"
#include "front/front.h"
#include "front/headless.h"
#include "front/pipe.h"
#include "front/serve.h"
#include "front/web_proto.h"
#include "front/window_host.h"
#include "graphics_toolkit/bmp.h"
#include "model/state.h"
#include "pc/machine.h"
#include "render/geojson_out.h"
#include "render/render.h"
#include "render/render_import.h"
#include "render/render_out.h"
#include "render/svg_out.h"
#include "settings/conf.h"
#include "settings/pct.h"
#include "shell/command_line.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "shell/user_folder.h"

namespace {

const char kUsage[] =
    "usage: zerk [--home DIR] [--frontend auto|sdl|tty] [--scale N] [--aspect 4:3|square]\n"
    "            [--script FILE [--trace FILE]] [--lang ru|en] [TASK.PCT]\n"
    "       zerk --version\n"
    "\n"
    "  TASK.PCT         start with this picture task read (Enter on \"Построить\"\n"
    "                   draws it); a relative data directory in it is taken from\n"
    "                   the task's folder\n"
    "  --home DIR       directory of config.zrk and the driver files (default: the\n"
    "                   program's own directory; config.zrk in ~/.config/zerk for\n"
    "                   an installed program or when that cannot be written)\n"
    "  --frontend KIND  auto (a window when a display is there, else the terminal),\n"
    "                   sdl (a window) or tty (the terminal)\n"
    "  --scale N        the window enlarges the screen N times (1 to 8; default:\n"
    "                   as much as the display holds; a screen too small for a\n"
    "                   mode shows it smaller)\n"
    "  --aspect 4:3     the window shows EGA's 640x350 at 4:3, as its monitors did\n"
    "                   (the default); square: pixel for pixel, flatter\n"
    "  --script FILE    headless run: keys from FILE, screens written on request\n"
    "  --trace FILE     with --script: beeps, mode changes and the exit code\n"
    "  --lang LANG      the language of the screens: ru (Russian, the default) or en\n"
    "                   (English); without it ZERK_LANG says, never the locale\n"
    "\n"
    "       zerk serve [TASK.PCT] [--listen HOST:PORT] [--sessions shared|isolated]\n"
    "                  [--max-sessions N] [--idle-minutes M] [--home DIR] [--lang ru|en]\n"
    "                   the program in a browser page: open the address it prints\n"
    "                   (default --listen 127.0.0.1:8866; port 0 takes a free one)\n"
    "       zerk render TASK.PCT -o OUT [--home DIR] [--bmp-colours screen|bw|wb]\n"
    "       zerk render GRID.XY FUNC.F2D -o OUT [--style isolines|tone|grid] [--levels N] ...\n"
    "                   draws a picture without the menus into OUT.bmp, .png, .svg,\n"
    "                   .geojson or .csv (zerk render --help); IN.csv or IN.nc for the\n"
    "                   grid and function files: a table or a NetCDF variable\n"
    "       zerk convert IN -o GRID.XY [FUNC.F2D]\n"
    "                   writes a table or a NetCDF variable as the program's files\n"
    "                   (zerk convert --help)\n";

struct Options {
  std::string home, frontend = "auto", script, trace, scale, task, aspect = "4:3";
  std::optional<std::string> lang;
  bool scale_given = false;
};

// --help: the usage, and the reading ends.
CommandOption HelpOption() {
  return {{"--help", "-h"}, false, [](const std::string&) {
            std::fputs(kUsage, stdout);
            return false;
          }};
}

// 0 to go on, otherwise the exit code.
int ParseArgs(int argc, char** argv, Options& o) {
  const std::vector<CommandOption> options = {
      HelpOption(),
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
      LanguageOption(o.lang),
      {{"--aspect"}, true, StoreIn(o.aspect)},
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
    if (!o.task.empty()) return false;
    o.task = word;
    return true;
  });
  if (r.end == CommandLineEnd::kStopped) return -1;
  if (r.end == CommandLineEnd::kRefused) {
    std::fprintf(stderr, "zerk: unknown or incomplete option \"%s\"\n%s", r.word.c_str(), kUsage);
    return 2;
  }
  // "pipe" is the front-end of a zerk serve session, which starts it.
  if (o.frontend != "auto" && o.frontend != "sdl" && o.frontend != "tty" && o.frontend != "pipe") {
    std::fprintf(stderr, "zerk: unknown front-end \"%s\" (auto, sdl or tty)\n", o.frontend.c_str());
    return 2;
  }
  if (!SetLanguage(o.lang, std::getenv("ZERK_LANG"), "zerk")) return 2;
  if (o.scale_given && (o.scale.size() != 1 || o.scale[0] < '1' || o.scale[0] > '8')) {
    std::fprintf(stderr, "zerk: --scale takes a whole number from 1 to 8, not \"%s\"\n", o.scale.c_str());
    return 2;
  }
  if (o.aspect != "4:3" && o.aspect != "square") {
    std::fprintf(stderr, "zerk: --aspect takes 4:3 or square, not \"%s\"\n", o.aspect.c_str());
    return 2;
  }
  if (!o.trace.empty() && o.script.empty()) {
    std::fprintf(stderr, "zerk: --trace needs --script\n");
    return 2;
  }
  return 0;
}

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
// (ZERK_DATA_RELDIR from the executable's folder; installed is then true).
std::string ProgramDir(bool& installed) {
  installed = false;
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "./";
  std::string p(buf, static_cast<std::size_t>(n));
  std::string dir = p.substr(0, p.rfind('/') + 1);
  const std::string data = dir + ZERK_DATA_RELDIR;
  if (::access((dir + "egavga.bgi").c_str(), F_OK) != 0 && IsDir(data)) {
    installed = true;
    return AbsoluteDir(data) + "/";
  }
  return dir;
}

// The program's folder and the folder of config.zrk: --home names both;
// otherwise config.zrk moves to the user's folder for an installed program
// and when the program's folder cannot be written. A run that writes no
// config.zrk (the batch render) only looks where it is. The first start
// in the user's folder gets the user's copy of the examples.
void SetFolders(const std::string& home, bool writes_conf) {
  if (!home.empty()) {
    dos::SetExeDir(AbsoluteDir(home));
    return;
  }
  bool installed = false;
  std::string dir = ProgramDir(installed);
  dos::SetExeDir(dir);
  if (!writes_conf) {
    dos::SetConfDir(dos::FindConfDir(dir, installed));
    return;
  }
  const dos::ConfDirChoice conf = dos::ChooseConfDir(dir, installed);
  dos::SetConfDir(conf.dir);
  if (conf.made) {
    const std::string note = PrepareUserFolder(dir, conf.dir);
    if (!note.empty()) std::fprintf(stderr, "%s\n", note.c_str());
  }
}

// The files that could not be written, each named once with its cause
// (config.zrk has its own line).
void ReportWriteFaults() {
  const std::string conf = dos::HostPath(ConfPath());
  std::vector<std::string> said;
  for (const dos::WriteFaultType& f : dos::fs.WriteFaults) {
    if (f.file == conf) continue;
    std::string line = "zerk: cannot write " + f.file + ": " + f.why + "\n";
    if (std::find(said.begin(), said.end(), line) != said.end()) continue;
    std::fputs(line.c_str(), stderr);
    said.push_back(std::move(line));
  }
}

// The task of the command line as its folder and name (host bytes); false
// with a message when it cannot be read.
bool FindTask(const std::string& task) {
  int fd = ::open(task.c_str(), O_RDONLY | O_NONBLOCK);
  struct stat st {};
  const bool ok = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  const int err = fd < 0 ? errno : EINVAL;
  if (fd >= 0) ::close(fd);
  if (!ok) {
    std::fprintf(stderr, "zerk: cannot read the task %s: %s\n", task.c_str(),
                 err == EINVAL ? "not a regular file" : std::strerror(err));
    return false;
  }
  std::string full = AbsoluteDir(task);
  std::size_t cut = full.rfind('/');
  const std::string dir = cut == 0 ? "/" : full.substr(0, cut), name = full.substr(cut + 1);
  // Read as the start will read it; what does not read whole and sound
  // would put its empty or broken values into config.zrk.
  if (std::string problem = CheckPCTFile(dir + "\\" + name); !problem.empty()) {
    std::fprintf(stderr, "zerk: %s is no picture task: %s\n", task.c_str(), problem.c_str());
    return false;
  }
  sh.task_dir = dir;
  sh.task_name = name;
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
  while (in.read(buf.data(), static_cast<std::streamsize>(buf.size())) || in.gcount() > 0) {
    text.append(buf.data(), static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes) {
      error = "the script " + path + " is larger than 16 MiB";
      return false;
    }
  }
  if (in.bad()) {
    error = "cannot read the script " + path;
    return false;
  }
  return true;
}

std::string ExeName() {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string("zerk");
}

// A whole number from lo to hi in text; false otherwise.
bool WholeIn(const std::string& text, int lo, int hi, int& out) {
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  out = std::stoi(text);
  return out >= lo && out <= hi;
}

// What a browser session's front-end asks of the program: its data
// directory, and the picture as zerk render writes it.
front::PipeHost SessionHost() {
  front::PipeHost host;
  host.data_dir = [] {
    const std::string dir = dos::HostPath(cfg.dir);
    return AbsoluteDir(dir.empty() ? std::string(".") : dir);
  };
  host.picture = [](int what, std::string& bytes, std::string& error) {
    if (sh.pctOn == 0 || pc::M().mode != pc::DisplayMode::kGraphics) {
      error = "no picture is drawn";
      return false;
    }
    IsoLinesType lines;
    if (cfg.Stl == PictureStyle::kIsolines) JoinIsolines(lines);
    bytes = what == front::kPictureSvg ? PictureSvg(sh.gwnd00, BmpModeOf(cfg.BMPcolor.Value()), false, lines)
                                       : PictureGeoJson(lines);
    return true;
  };
  return host;
}

// zerk serve's command line; 0 to go on, otherwise the exit code.
int ParseServeArgs(int argc, char** argv, front::ServeOptions& s) {
  std::string sessions = "shared", max_sessions = "8", idle = "60";
  std::optional<std::string> lang;
  const std::vector<CommandOption> options = {
      HelpOption(),
      LanguageOption(lang),
      {{"--listen"}, true, StoreIn(s.listen)},
      {{"--sessions"}, true, StoreIn(sessions)},
      {{"--max-sessions"}, true, StoreIn(max_sessions)},
      {{"--idle-minutes"}, true, StoreIn(idle)},
      {{"--home"}, true, StoreIn(s.home)},
  };
  const CommandLineResult r = ReadCommandLine(argc, argv, 2, options, [&s](const std::string& word) {
    if (!s.task.empty()) return false;
    s.task = word;
    return true;
  });
  if (r.end == CommandLineEnd::kStopped) return -1;
  auto refuse = [](const std::string& why) {
    std::fprintf(stderr, "zerk serve: %s\n", why.c_str());
    return 2;
  };
  if (r.end == CommandLineEnd::kRefused) return refuse("unknown or incomplete option \"" + r.word + "\"");
  // The sessions' programs are started in the language of the server.
  if (!SetLanguage(lang, std::getenv("ZERK_LANG"), "zerk serve")) return 2;
  s.lang = lang::S().language == lang::Language::kEnglish ? "en" : "ru";
  if (sessions != "shared" && sessions != "isolated")
    return refuse("--sessions takes shared or isolated, not \"" + sessions + "\"");
  s.isolated = sessions == "isolated";
  if (!WholeIn(max_sessions, 1, 1000, s.max_sessions))
    return refuse("--max-sessions takes a whole number from 1 to 1000, not \"" + max_sessions + "\"");
  // Minutes, a fraction too (0.5 is half a minute).
  char* end = nullptr;
  s.idle_minutes = idle.empty() ? 0 : std::strtod(idle.c_str(), &end);
  if (end == nullptr || *end != 0 || !(s.idle_minutes >= 0.01 && s.idle_minutes <= 100000))
    return refuse("--idle-minutes takes a number of minutes from 0.01 to 100000, not \"" + idle + "\"");
  std::string host, error;
  unsigned short port = 0;
  if (!front::ParseListen(s.listen, host, port, error)) return refuse(error);
  return 0;
}

// zerk serve: the folders its sessions start from, then the server.
int ServeMain(int argc, char** argv) {
  front::ServeOptions s;
  if (int rc = ParseServeArgs(argc, argv, s)) return rc < 0 ? 0 : rc;
  SetFolders(s.home, false);
  if (!s.task.empty()) {
    if (!FindTask(s.task)) return 2;
    s.task = sh.task_dir + "/" + sh.task_name;
  }
  if (!s.home.empty()) s.home = AbsoluteDir(s.home);
  s.exe = ExeName();
  s.program_dir = dos::ExeDir();
  s.conf_file = (dos::ConfDir().empty() ? dos::ExeDir() : dos::ConfDir()) + "config.zrk";
  s.set_data_dir = [](const std::string& conf_path, const std::string& data_dir) {
    return SetConfDataDir(conf_path, data_dir);
  };
  // The bundled examples: beside the installed program's data, else in the
  // source tree the build came from.
  s.examples_dir = IsDir(s.program_dir + "examples") ? s.program_dir + "examples" : ZERK_EXAMPLES_DIR;
  return front::Serve(s);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "convert") == 0) return ConvertMain(argc, argv, 2);
  if (argc >= 2 && std::strcmp(argv[1], "render") == 0) {
    RenderOptions r;
    if (int rc = ParseRenderArgs(argc, argv, 2, r)) return rc < 0 ? 0 : rc;
    SetFolders(r.home, false);
    return RenderMain(r);
  }
  if (argc >= 2 && std::strcmp(argv[1], "serve") == 0) return ServeMain(argc, argv);
  Options o;
  if (int rc = ParseArgs(argc, argv, o)) return rc < 0 ? 0 : rc;
  SetFolders(o.home, true);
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
    if (!fe->TraceError().empty()) {
      std::fprintf(stderr, "zerk: cannot write the trace %s: %s\n", o.trace.c_str(), fe->TraceError().c_str());
      return 2;
    }
    headless = fe.get();
    pc::SetFrontend(std::move(fe));
  } else if (o.frontend == "pipe") {
    std::string error;
    auto fe = front::CreatePipe(front::kPipeFd, SessionHost(), error);
    if (!fe) {
      std::fprintf(stderr, "zerk: %s\n", error.c_str());
      return 2;
    }
    pc::SetFrontend(std::move(fe));
  } else {
    std::string error;
    front::WindowOptions window;
    window.scale = o.scale_given ? o.scale[0] - '0' : 0;
    window.square_pixels = o.aspect == "square";
    auto fe = front::CreateInteractive(o.frontend, window, error);
    if (!fe) {
      std::fprintf(stderr, "zerk: %s\n", error.c_str());
      return 2;
    }
    pc::SetFrontend(std::move(fe));
  }

  int code = ZerkMain();
  if (headless != nullptr) {
    headless->FlushDumps();
    headless->TraceExit(code);
  }
  front::RestoreTerminal();
  pc::SetFrontend(nullptr);
  // Said after the terminal is back, where it can be read.
  ReportWriteFaults();
  if (cfg.ConfWriteError != 0)
    std::fprintf(stderr, "zerk: config.zrk was not written: %s\n",
                 dos::FailureText(cfg.ConfWriteError, cfg.ConfWriteWhy).c_str());
  return code;
}

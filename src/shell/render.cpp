/*
 * Draws a picture task without menus and writes it as BMP or PNG. ParseRenderArgs fills the
 * options; RenderMain then installs a headless front-end and a message sink and calls Render,
 * which reads the settings and the task, loads the grid, paints and saves a BMP. For PNG that BMP
 * is a temporary file which BmpToPng decodes. Problems travel as exceptions to RenderMain, which
 * turns them into one line on stderr and exit code 1.
 */
#include "shell/render.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>
#include <string_view>
#include <vector>

#include "GrphScr/bmp.h"
#include "GrphScr/gscr.h"
#include "TxtScr/msgbox.h"
#include "TxtScr/txtscr.h"
#include "contour/contour.h"
#include "model/grid.h"
#include "grid/files.h"
#include "grid/loader.h"
#include "platform/cp866.h"
#include "platform/dos.h"
#include "platform/front/headless.h"
#include "platform/graph.h"
#include "platform/machine.h"
#include "platform/png_shot.h"
#include "settings/conf.h"
#include "settings/pct.h"
#include "model/state.h"
#include "shell/phase.h"
#include "shell/shell.h"

const char kRenderUsage[] =
    "usage: zerk render TASK.PCT -o OUT.bmp|OUT.png [--home DIR] [--bmp-colours screen|bw|wb]\n"
    "\n"
    "Draws the picture task TASK.PCT headless and writes the picture window as a\n"
    "BMP file, exactly as \"SaveAsBMP\" of the work menu would, or as a PNG of the\n"
    "same pixels when OUT ends in .png.\n"
    "\n"
    "  -o OUT              the picture file to write\n"
    "  --home DIR          directory of config.zrk and the driver files (default:\n"
    "                      the program's own directory); config.zrk is read, not written\n"
    "  --bmp-colours MODE  screen (the screen's colours), bw (black on white, the\n"
    "                      default) or wb (white on black)\n";

namespace {

// A message that would have been shown in a box.
struct RenderMessage {
  std::string text;  // UTF-8
};

struct RenderProblem {
  std::string text;
};

// Strips blanks at both ends only; inner ones stay. A string of nothing but blanks gives "", which
// MessageText uses to drop an empty second line.
std::string Trimmed(std::string_view s) {
  std::size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  std::size_t b = s.find_last_not_of(' ');
  return std::string(s.substr(a, b - a + 1));
}

// Message code's two lines as one line of UTF-8.
std::string MessageText(Integer code) {
  const MessageLinesType m = MessageLines(code);
  std::string t = Trimmed(m.line1);
  std::string second = Trimmed(m.line2);
  if (!second.empty()) t += " " + second;
  return cp866::ToUtf8(t);
}

// Installed as the message sink by RenderMain. The returned 13 is the Enter key, as if the user
// had dismissed the box; any other message aborts Render by the throw.
char ThrowMessage(Integer code) {
  if (code == 1) return 13;  // no config.zrk: the defaults stand, as in an interactive run
  throw RenderMessage{MessageText(code)};
}

// The fatal-failure message, as the interactive run shows it before its code.
std::string FailureText() { return MessageText(20); }

// Only s is lowered, so suffix must be given in lower case: "OUT.PNG" matches ".png".
bool EndsWithNoCase(const std::string& s, const char* suffix) {
  std::size_t n = std::strlen(suffix);
  if (s.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
  return true;
}

// Whatever is neither "screen" nor "wb" means black on white; ParseRenderArgs has already limited
// the word to the three modes.
std::string_view ColourWord(const std::string& c) {
  if (c == "screen") return words::kBmpScreen;
  if (c == "wb") return "БЕЛО-ЧЕРНЫЙ"_866;
  return words::kBmpBW;
}

// The BMP that Scr2Bmp wrote, decoded to RGB for the PNG.
bool BmpToPng(const std::string& bmp_path, const std::string& png_path) {
  std::ifstream in(bmp_path, std::ios::binary);
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), {});
  // Reads a little-endian number without a bounds check of its own, so the first call comes after
  // the test for 54 bytes.
  auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(d[at] | d[at + 1] << 8 | d[at + 2] << 16 | d[at + 3] << 24);
  };
  // 54 bytes are the two BMP headers, 14 and 40. The fields read next are the pixel offset at 10,
  // the width at 18 and the height at 22.
  if (d.size() < 54) return false;
  std::uint32_t off = u32(10);
  int w = static_cast<int>(u32(18)), h = static_cast<int>(u32(22));
  // The palette fills the space between the headers and the pixels, four bytes a colour: an offset
  // of 1078 gives 1024 / 4 = 256 colours.
  std::size_t ncol = (off - 54) / 4;
  if (w <= 0 || h <= 0 || d.size() < off + static_cast<std::size_t>(w) * h) return false;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    const unsigned char* row = &d[off + static_cast<std::size_t>(h - 1 - y) * w];  // bottom-up
    for (int x = 0; x < w; ++x) {
      // A pixel beyond the palette is drawn in colour 0, which keeps the lookup inside the table.
      std::size_t idx = row[x] < ncol ? row[x] : 0;
      const unsigned char* pal = &d[54 + idx * 4];
      std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
      // A BMP palette entry is stored blue, green, red, so the order is reversed for RGB.
      p[0] = pal[2], p[1] = pal[1], p[2] = pal[0];
    }
  }
  return pc::WritePngRgb(png_path, w, h, rgb);
}

void Render(const RenderOptions& o, const std::string& bmp_path) {
  InitTxtScr();
  AllocGrid();
  // The same order as the interactive start: defaults, then config.zrk, then the task, each laid
  // over the one before.
  SetDefaults(GetExeDirName());
  ReadConf();
  ChkBGI(true);

  std::string dir, name, ext;
  dos::FSplit(cp866::FromUtf8(o.task), dir, name, ext);
  // ReadPCT puts its own separator between folder and name, so "tasks/" becomes "tasks"; a lone
  // separator is the root and stays.
  if (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
  // A bare file name has no folder part; "." stands for the current one.
  cfg.dir = dir.empty() ? "." : dir;
  cfg.PCTfile = name + ext;
  ReadPCT();
  // SavePos carries ReadPCT's verdict: it is set to "ДА" when the files the task names pass their
  // test.
  if (cfg.SavePos != words::kYes) throw RenderProblem{"the task names no usable grid and function files"};
  if (!Done(MainItemAnchor(5), 11, 4)) throw RenderProblem{"the grid and function files could not be loaded"};

  // Fills gs with the driver, mode and path that OpGr is given below, so it must come before it.
  SetGraphPhaseParams();
  cfg.BMPcolor = std::string(ColourWord(o.colours));
  if (!OpGr(gs.grDriver, gs.grMode, gs.bgiPath))
    throw RenderProblem{"the graphics mode of driver \"" + cp866::ToUtf8(cfg.Drv) + "\" cannot be opened"};
  SetCprc();
  // Needs the open graphics mode, since the window is sized from GetMaxX and GetMaxY. It sets
  // sh.gwnd00, which the painting and the saving then use.
  PlacePicture();
  PaintImage(cfg.Grd, sh.gwnd00);
  // The viewport covers the whole screen again before Scr2Bmp is given the window's corners.
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  const ViewPortType& w = sh.gwnd00;
  Scr2Bmp(w.x1, w.y1, w.x2, w.y2, cp866::FromUtf8(bmp_path), false, 0, 0, cfg.BMPcolor);
}

}  // namespace

// Returns 0 to go on, -1 after --help, which main turns into exit code 0, and 2 for a refused
// command line.
int ParseRenderArgs(int argc, char** argv, int first, RenderOptions& o) {
  for (int i = first; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next word whatever it looks like and moves i past it; false when the option is the
    // last word.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      std::fputs(kRenderUsage, stdout);
      return -1;
    }
    // The && calls value only for the option that matched, so no word is consumed by mistake. An
    // option without its value leaves ok false and, starting with '-', cannot pass as the task
    // below.
    bool ok = ((a == "-o" || a == "--output") && value(o.out)) || (a == "--home" && value(o.home)) ||
              (a == "--bmp-colours" && value(o.colours));
    // The first plain word is the task; a second one finds o.task filled and is refused.
    if (!ok && !a.empty() && a[0] != '-' && o.task.empty()) {
      o.task = a;
      ok = true;
    }
    if (!ok) {
      std::fprintf(stderr, "zerk render: unknown or incomplete option \"%s\"\n", a.c_str());
      return 2;
    }
  }
  if (o.task.empty() || o.out.empty()) {
    std::fprintf(stderr, "zerk render: a task file and -o OUT are needed\n%s", kRenderUsage);
    return 2;
  }
  if (o.colours != "screen" && o.colours != "bw" && o.colours != "wb") {
    std::fprintf(stderr, "zerk render: unknown colour mode \"%s\" (screen, bw or wb)\n", o.colours.c_str());
    return 2;
  }
  if (!EndsWithNoCase(o.out, ".bmp") && !EndsWithNoCase(o.out, ".png")) {
    std::fprintf(stderr, "zerk render: the output name must end in .bmp or .png\n");
    return 2;
  }
  return 0;
}

int RenderMain(const RenderOptions& o) {
  const bool png = EndsWithNoCase(o.out, ".png");
  // The output must be writable before any work is done. It is replaced
  // whole when the picture is done; a failed render leaves it as it was.
  if (int e = dos::CheckWritable(o.out); e != 0) {
    std::fprintf(stderr, "zerk render: cannot write %s: %s\n", o.out.c_str(), dos::ErrorText(e));
    return 1;
  }
  std::string bmp_path = o.out;
  // Render can only save a BMP, so for PNG it is sent to a temporary file and o.out is written
  // from that afterwards.
  if (png) {
    char tmpl[] = "/tmp/zerk-render-XXXXXX";
    // mkstemp creates the file and puts its unique name into tmpl; only the name is needed, so the
    // descriptor is closed at once.
    int t = ::mkstemp(tmpl);
    if (t >= 0) ::close(t);
    bmp_path = tmpl;
  }

  // The script is empty, so there are no keys to answer a question with; the ProgramExit handler
  // below words that case.
  pc::SetFrontend(std::make_unique<front::HeadlessFrontend>(std::vector<front::ScriptEntry>{}, ""));
  // Starts as failure, so the handlers below only have to print; 0 is set once Render has
  // returned.
  int code = 1;
  // Must be in place before Render, whose steps may raise messages; it stays until the function
  // ends.
  MessageSinkScope sink(ThrowMessage);
  try {
    Render(o, bmp_path);
    code = 0;
    if (png && !BmpToPng(bmp_path, o.out)) {
      std::fprintf(stderr, "zerk render: cannot write %s\n", o.out.c_str());
      code = 1;
    }
  } catch (const RenderMessage& m) {
    std::fprintf(stderr, "zerk render: %s\n", m.text.c_str());
  } catch (const RenderProblem& p) {
    std::fprintf(stderr, "zerk render: %s\n", p.text.c_str());
  } catch (const RunError& e) {
    if (e.code == 101)
      std::fprintf(stderr, "zerk render: cannot write %s: %s\n", o.out.c_str(), dos::ErrorText(e.code));
    else
      std::fprintf(stderr, "zerk render: %s %d\n", FailureText().c_str(), e.code);
  } catch (const ProgramExit&) {
    std::fprintf(stderr, "zerk render: the task needs an answer from the keyboard\n");
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "zerk render: %s %d\n", FailureText().c_str(), kErrHeap);
  }
  // Every handler above falls through to here, so the temporary BMP goes after a failure as well.
  if (png) ::unlink(bmp_path.c_str());
  FreeGrid();
  pc::SetFrontend(nullptr);
  return code;
}

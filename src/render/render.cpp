/*
 * Runs one batch render from the command line to the written file. ParseRenderArgs sorts the words
 * into RenderOptions and has CheckRenderOptions refuse bad values; RenderMain prepares input and
 * output; RenderPicture fills the shared cfg, lev and grd, loads the data and, where the output
 * needs it, paints the picture that WriteRenderOutput then writes. Message boxes become exceptions
 * through ThrowMessage, and RenderPicture rewords those of loading while cfg still names the
 * files. Order matters: defaults come before the task or the options, and the current folder
 * before the task or grid is read. RenderMain resets shared state at the end.
 */
#include "render/render.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "contour/contour.h"
#include "core/cp866.h"
#include "core/numtext.h"
#include "dos/dos.h"
#include "dos/whole_file.h"
#include "front/headless.h"
#include "graphics_toolkit/gscr.h"
#include "graphics_toolkit/numtext_short.h"
#include "grid/files.h"
#include "grid/loader.h"
#include "grid/readers.h"
#include "model/drivers.h"
#include "model/grid.h"
#include "model/levels.h"
#include "model/state.h"
#include "pc/graph.h"
#include "pc/keys.h"
#include "pc/machine.h"
#include "pc/png_encoder.h"
#include "render/render_extras.h"
#include "render/render_import.h"
#include "render/render_out.h"
#include "render/text_out.h"
#include "settings/conf.h"
#include "settings/pct.h"
#include "shell/command_line.h"
#include "shell/main_menu.h"
#include "shell/phase.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "text_toolkit/msgbox.h"
#include "text_toolkit/strutil.h"
#include "text_toolkit/txtscr.h"

namespace {

// The usage text is cut in two so that RenderUsage can put the driver names from the driver table
// between the halves; this half therefore ends in the middle of a line.
const char kUsageStart[] =
    "usage: zerk render TASK.PCT -o OUT [--home DIR] [--bmp-colours screen|bw|wb] [--lang ru|en]\n"
    "       zerk render GRID.XY FUNC.F2D -o OUT [picture options] [output options]\n"
    "       zerk render GRID.XY --style grid -o OUT [picture options] [output options]\n"
    "\n"
    "Draws the picture headless with the program's own code and writes it by the\n"
    "extension of OUT: .bmp the work menu's BMP (\"СохранитьКакBMP\"), .png a palette\n"
    "PNG of the same picture, .svg the picture as vectors, .geojson or .csv the joined\n"
    "isolines in the grid's own coordinates. IN.csv/.txt/.dat/.tsv (a table of x y f or\n"
    "i j x y f rows) or IN.nc (a NetCDF variable) stand for GRID.XY FUNC.F2D.\n"
    "\n"
    "  -o OUT                    the file to write\n"
    "  --home DIR                directory of config.zrk and the driver files (default:\n"
    "                            the program's own directory); nothing is written there\n"
    "  --bmp-colours MODE        screen (the screen's colours), bw (black on white, the\n"
    "                            default) or wb (white on black): .bmp, .png, .svg\n"
    "  --pixel-scale N           .png: each pixel as N by N pixels (1..16)\n"
    "  --legend                  .svg: the level list or the band legend beside it;\n"
    "                            .png too with --colours or --line-colours (a colour bar)\n"
    "  --cell-borders on|off     tone: each cell outlined in the background colour (on)\n"
    "  --colours MAP             .png, .svg tone: patterns (the screen's), viridis,\n"
    "                            cividis, gray or a file of colours (#rrggbb or R G B lines)\n"
    "  --continuous              with --colours: each cell by its value, not its band\n"
    "  --line-colours MAP        .png, .svg: the isolines coloured by level\n"
    "  --labels                  .svg, .png, .bmp: each level's value along its isolines\n"
    "  --label-format FMT        the labels' number as printf FMT (%.2f ...)\n"
    "  --axes                    .png, .svg: a frame with ticks in the grid's coordinates\n"
    "  --title TEXT              .png, .svg: a title above the picture\n"
    "  --lang ru|en              the language of the legend and of the program's messages\n"
    "                            (default: ZERK_LANG, else ru)\n"
    "  --aspect 4:3|square       .png, .svg: EGA's pixels as its monitors showed them,\n"
    "                            35 wide to 48 high (the default), or square\n"
    "\n"
    "Inputs IN.csv/.txt/.dat/.tsv and IN.nc:\n"
    "  --shape NXxNY             the table's shape, where its rows do not show it\n"
    "  --var NAME                the NetCDF variable\n"
    "  --index DIM=K             a further dimension of the variable fixed at index K\n"
    "\n"
    "Picture options (GRID.XY FUNC.F2D only; unset ones as in a new configuration):\n"
    "  --style isolines|tone|grid\n"
    "  --levels N | V1,V2,...    number of levels (1 to the driver's most), or a table\n"
    "  --min V, --max V, --zero V  lowest, highest and zero level: a number or auto\n"
    "  --grid on|off             grid lines over the isolines\n"
    "  --border on|off           the outline of the grid\n"
    "  --driver ";
const char kUsageEnd[] =
    " (default VGA)\n"
    "  --scale-y V               vertical stretch, above 0 and at most 1000\n"
    "\n"
    "A relative data directory in a task is taken from the task's folder.\n";

}  // namespace

std::string RenderUsage() { return kUsageStart + DriverNames("|") + kUsageEnd; }

namespace {

// A message that would have been shown in a box: its number and its text.
struct RenderMessage {
  // Explain chooses its wording by this number; the text alone is shown when no file can be named.
  Integer code;
  std::string text;  // UTF-8, both lines
};

// Strips spaces only, not tabs, from both ends; a text of nothing but spaces becomes empty, which
// LevelList treats as a missing number.
std::string Trimmed(std::string_view s) {
  std::size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  std::size_t b = s.find_last_not_of(' ');
  return std::string(s.substr(a, b - a + 1));
}

// Message code's two lines as one line of UTF-8.
std::string MessageText(Integer code) {
  // The lines are joined while still in CP866 and converted once at the end. An empty second line
  // adds no trailing space.
  const MessageLinesType m = MessageLines(code);
  std::string t = Trimmed(m.line1);
  std::string second = Trimmed(m.line2);
  if (!second.empty()) t += " " + second;
  return cp866::ToUtf8(t);
}

// Stands in for the message box while RenderMain's sink is in place. A box would wait for a key,
// so every message but number 1 is thrown and leaves the loader at once; number 1 is answered with
// Enter and the work goes on.
char ThrowMessage(Integer code) {
  if (code == 1) return key::kEnter;  // no config.zrk: the defaults stand, as in an interactive run
  throw RenderMessage{code, MessageText(code)};
}

// The fatal-failure message, as the interactive run shows it before its code.
std::string FailureText() { return MessageText(20); }

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes above 127 can be.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Anything but screen and wb means bw, the default; CheckRenderOptions has already refused unknown
// words.
BmpColours ColoursOf(const std::string& c) {
  if (c == "screen") return BmpColours::kScreen;
  if (c == "wb") return BmpColours::kWhiteOnBlack;
  return BmpColours::kBlackOnWhite;
}

// --- option values, by the rules of the menus ------------------------------

std::string DriverOf(const RenderOptions& o) {
  // Without a task: VGA, whose pixels are square, for pictures on today's screens.
  if (!o.driver) return "VGA";
  // The name is upper-cased, so --driver vga and --driver VGA mean the same in the check and in
  // cfg.Drv.
  std::string d = *o.driver;
  for (char& c : d) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return d;
}

// A level text: "auto" or a number as the line editors read it.
NumberText LevelText(const std::string& s) {
  // auto in any case is reported as kNumber, so callers see one answer for every acceptable text.
  // The value read is dropped, since only the verdict counts here.
  Real v = 0;
  return Lower(s) == "auto" ? NumberText::kNumber : RealText(s, v);
}

// The values of a level list "V1,V2,...": kNumber, or what the first item
// that is no number in range is.
NumberText LevelList(const std::string& s, std::vector<Real>& out) {
  // Reads item by item and stops at the first bad one, so out then holds just the levels before
  // it. For \"1,,2\" it stores 1, finds the second item empty and returns kMalformed; a comma at
  // the end does the same.
  out.clear();
  std::size_t at = 0;
  for (;;) {
    std::size_t comma = s.find(',', at);
    std::string item = Trimmed(s.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
    Real v = 0;
    const NumberText t = item.empty() ? NumberText::kMalformed : RealText(item, v);
    if (t != NumberText::kNumber) return t;
    out.push_back(v);
    if (comma == std::string::npos) return NumberText::kNumber;
    at = comma + 1;
  }
}

// An option that was not given passes, and the words themselves must be in lower case.
bool OnOrOff(const std::optional<std::string>& v) { return !v || *v == "on" || *v == "off"; }

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// A token of a file that could not be read as its number, quoted (UTF-8),
// with what is wrong with it: digits beyond the range of the value are no
// malformed number.
std::string NoNumber(const std::string& cp866_token) {
  // The token is tried both as a real and as an integer, because the caller does not say which
  // kind the file needed; being too large for either counts as out of range.
  Real r = 0;
  long n = 0;
  const bool beyond =
      RealText(cp866_token, r) == NumberText::kOutOfRange || IntText(cp866_token, n) == NumberText::kOutOfRange;
  return Quote(cp866::ToUtf8(cp866_token)) + (beyond ? " is out of range" : " is not a number");
}

// Names as a list for a sentence: "a, b and c".
std::string FileList(const std::vector<std::string_view>& names) {
  std::string out;
  for (std::size_t k = 0; k < names.size(); ++k) {
    // The last name gets \" and \" and the others a comma, so one name stands alone and two read
    // \"a and b\".
    if (k > 0) out += k + 1 == names.size() ? " and " : ", ";
    out += names[k];
  }
  return out;
}

// --- places named in messages ---------------------------------------------

// A data file of the program as the user can find it: from the folder of
// the task or the grid file as the user wrote it, the file layer's current
// folder while the render runs.
std::string Shown(std::string_view dos_name) {
  // An empty directory or \".\" adds nothing to the name. A path still relative after that is put
  // behind the current folder set by RenderPicture, and lexically_normal then removes the dots
  // without touching the disk.
  std::string dir = cp866::ToUtf8(cfg.dir);
  std::string name = cp866::ToUtf8(std::string(dos_name));
  std::filesystem::path p =
      (dir.empty() || dir == ".") ? std::filesystem::path(name) : std::filesystem::path(dir) / name;
  if (p.is_relative() && !dos::fs.folder.empty()) p = std::filesystem::path(dos::fs.folder) / p;
  return p.lexically_normal().string();
}

// The directory of the recorded name is cut off, since Shown puts the data directory in front
// again.
std::string ShownFault() {
  const dos::ReadFaultType& f = dos::fs.LastReadFault;
  std::string d, n, e;
  dos::FSplit(f.file, d, n, e);
  return Shown(n + e);
}

// A data file larger than the grid and function files read can be (the
// checks refuse it unread).
bool LargerThanRead(std::string_view dos_name) {
  // A file whose size cannot be read counts as not too large, so Explain falls back to its general
  // wording.
  struct stat st {};
  return ::stat(dos::HostPath(DataPath(dos_name)).c_str(), &st) == 0 &&
         static_cast<unsigned long long>(st.st_size) > GridFileBytesMax(grd.MaxNodes);
}

// Starts with a colon because Explain appends it straight to the file's path. The limit named is
// grd.MaxNodes, so this must run before RenderMain resets it.
std::string LargerText(const char* kind) {
  return std::string(": larger than a ") + kind + " file of " + std::to_string(grd.MaxNodes) + " nodes can be";
}

// What a message box of the loader and the checks says, in English, with
// the file it concerns.
std::string Explain(const RenderMessage& m) {
  // Needs cfg, grd.MaxNodes and the current folder as the failed load left them, which is why
  // RenderPicture calls it inside its own handler.
  const std::string xy = Shown(cfg.XYfile), f2d = Shown(cfg.Ffile);
  const dos::ReadFaultType& f = dos::fs.LastReadFault;
  std::string what;
  // A recorded read fault gives the line and the token, which says more than the general text for
  // these codes. Other codes concern the file as a whole, so a fault left over from an earlier
  // read must not be blamed.
  if (!f.file.empty() && (m.code == 4 || m.code == 6 || m.code == 3)) {
    what = ShownFault() + ": line " + std::to_string(f.line) + ": " + NoNumber(f.token);
  } else {
    switch (m.code) {
      case 2:
        // A driver directory of \"?\" stands for the program's own directory.
        what = cp866::ToUtf8(cfg.BGIdir == "?" ? dos::ExeDir() : cfg.BGIdir) + ": the driver files " +
               FileList(DriverFiles()) + " are not all there";
        break;
      case 3: what = xy + ": the grid file cannot be opened"; break;
      case 4: what = xy + ": line 2: the sizes nX nY are not two numbers of at least 2 each"; break;
      case 5: what = f2d + ": the function file cannot be opened"; break;
      case 6: what = f2d + ": lines 1 to 3 cannot be read, or line 3 does not name " + cp866::ToUtf8(cfg.XYfile); break;
      case 10: what = f2d + ": line 2: the type is neither 1 (node values) nor 2 (cell values)"; break;
      case 11:
        // Too large and malformed files share this code, so the size on disk decides the wording;
        // case 12 does the same for the grid file.
        what = f2d + (LargerThanRead(cfg.Ffile) ? LargerText("function") : ": the function file is malformed");
        break;
      case 12:
        what = xy + (LargerThanRead(cfg.XYfile) ? LargerText("grid")
                                                : ": line 2: more than " + std::to_string(grd.MaxNodes) +
                                                      " nodes (nX*nY), or a side of more than 32767 nodes");
        break;
      case 15:
        what = f2d + ": cell values (type 2) need at least 6 nodes along each direction of the grid for isolines";
        break;
      case 18: what = xy + ": the number of node records does not match the sizes of line 2"; break;
      case 19: what = f2d + ": the number of records does not match the size of the grid"; break;
      default: what = "the program refused the task";
    }
  }
  // The program's own message follows in its own language, after the English explanation.
  return what + ". " + m.text;
}

// A run error carries only a number. When a read fault was recorded, the file and line go in front
// of it; otherwise the program's fatal message and the number are all there is to say.
std::string ExplainRunError(const RunError& e) {
  std::string prog = FailureText() + " " + std::to_string(e.code);
  const dos::ReadFaultType& f = dos::fs.LastReadFault;
  if (f.file.empty()) return prog;
  std::string what = ShownFault() + ": line " + std::to_string(f.line) + ": ";
  // The token is quoted only for an invalid number; other errors, or a fault without a token, are
  // reported as a value out of range.
  if (e.code == kErrInvalidNumber && !f.token.empty())
    what += NoNumber(f.token);
  else
    what += "a value out of range";
  return what + ". " + prog;
}

// --- the render --------------------------------------------------------------

void Fail(const std::string& text) { throw RenderFailure{text}; }

// Opens the picture task as the files menu does, from the task's folder.
void LoadTask(const RenderOptions& o) {
  // Only the file name goes into cfg, because RenderPicture has already made the task's folder the
  // current one; cfg.dir starts as that folder.
  std::filesystem::path task(o.task);
  cfg.dir = std::string(".");
  cfg.PCTfile = cp866::FromUtf8(task.filename().string());
  // Cleared first, so that a fault found in the handler below comes from this read.
  dos::fs.LastReadFault.Clear();
  try {
    ReadPCT();
  } catch (const RenderMessage& m) {
    const dos::ReadFaultType& f = dos::fs.LastReadFault;
    // The fault must be in the task file itself to be reported as a line of it.
    if (!f.file.empty() && f.file == PCTPath(cfg.PCTfile))
      Fail(o.task + ": line " + std::to_string(f.line) + ": " +
           (f.token.empty() ? std::string("the number is missing") : NoNumber(f.token)));
    if (m.code == 14) Fail(o.task + ": this is no picture task. " + m.text);
    // Other messages go on to RenderPicture, where Explain words them.
    throw;
  }
  // ReadPCT can return without a message and still leave the task without usable files; that shows
  // only in SavePos.
  if (cfg.SavePos != YesNo::kYes) Fail(o.task + ": the task names no usable grid and function files");
}

// The settings of a new configuration with the options of the command line.
void SetUpFiles(const RenderOptions& o) {
  // Relies on CheckRenderOptions having passed: the words are compared without an error branch and
  // the numbers are converted without looking at the result. Options not given leave what
  // SetDefaults put in place.
  std::filesystem::path xy(o.xy);
  cfg.dir = std::string(".");
  cfg.XYfile = StUpCase(cp866::FromUtf8(xy.filename().string()));
  // isolines needs no branch, as it is the style SetUpFiles starts from.
  if (o.style && *o.style == "tone") cfg.Stl = PictureStyle::kTone;
  if (o.style && *o.style == "grid") cfg.Stl = PictureStyle::kGrid;
  if (!o.f2d.empty()) cfg.Ffile = StUpCase(cp866::FromUtf8(std::filesystem::path(o.f2d).filename().string()));
  if (o.grid) cfg.Grd = *o.grid == "on" ? OnOff::kOn : OnOff::kOff;
  // Comes after --grid on purpose: with the grid style the grid lines are the picture, so --grid
  // off has no effect there.
  if (cfg.Stl == PictureStyle::kGrid) cfg.Grd = OnOff::kOn;
  if (o.border) cfg.Border = *o.border == "on" ? OnOff::kOn : OnOff::kOff;
  cfg.Drv = DriverOf(o);
  if (o.scale_y) ValReal(*o.scale_y, cfg.Scl);
  // The text itself is stored, upper-cased, so auto becomes comparable with words::kAuto below and
  // numbers keep the form they were typed in.
  auto level = [](const std::optional<std::string>& v, std::string& into) {
    if (v) into = StUpCase(*v);
  };
  level(o.min, lev.mnLv);
  level(o.max, lev.mxLv);
  level(o.zero, lev.zrLv);
  // The zero level is also kept as a number. With auto there is none to convert, and zeroF stays
  // as it was.
  if (o.zero && lev.zrLv != words::kAuto) {
    Real v = 0;
    ValReal(lev.zrLv, v);
    lev.zeroF = static_cast<Single>(v);
  }
  SetnISOmax();
  if (o.levels) {
    std::vector<Real> list;
    long n = 0;
    // A whole number is a count and anything else a list: \"8\" asks for eight levels, \"1.5,2\"
    // gives two. CheckRenderOptions draws the same line, so the two must change together.
    if (ValInt(*o.levels, n)) {
      lev.nISO = static_cast<Integer>(n);
    } else if (LevelList(*o.levels, list) == NumberText::kNumber) {
      lev.nISO = static_cast<Integer>(list.size());
      // LevAt counts from 1 and the list from 0, so list[0] becomes level 1. EditIso then marks
      // the table as the user's own.
      for (std::size_t k = 0; k < list.size(); ++k) LevAt(static_cast<Integer>(k + 1)) = list[k];
      lev.EditIso = LevelSection::kEdited;
    }
  }
  cfg.SavePos = YesNo::kNo;
}

}  // namespace

// Returns the first problem as one line, or an empty string when there is none, and changes
// nothing. Later checks lean on earlier ones, so the order matters: the values are looked at only
// once it is known whether a task or files are drawn.
std::string CheckRenderOptions(const RenderOptions& o) {
  const bool imported = !o.import.input.empty();
  // A table or NetCDF input counts as files, since RenderMain turns it into a grid and a function
  // file; the picture options therefore apply to it too.
  const bool files = !o.xy.empty() || imported;
  if (!imported && (!o.import.shape.empty() || !o.import.var.empty() || !o.import.index.empty()))
    return "--shape, --var and --index are for a table or a NetCDF file";
  if (o.task.empty() && !files) return "a task file (or a grid and a function file) and -o OUT are needed";
  if (o.out.empty()) return "-o OUT is needed";
  if (RenderKindOf(o.out) == RenderKind::Unknown)
    return "the output name must end in .bmp, .png, .svg, .geojson or .csv";
  if (o.colours != "screen" && o.colours != "bw" && o.colours != "wb")
    return "--bmp-colours: unknown colour mode " + Quote(o.colours) + " (screen, bw or wb)";
  if (o.pixel_scale < 1 || o.pixel_scale > 16) return "--pixel-scale: a whole number from 1 to 16";
  if (o.pixel_scale != 1 && RenderKindOf(o.out) != RenderKind::Png) return "--pixel-scale is for .png output";
  if (o.aspect != "square" && o.aspect != "4:3") return "--aspect: " + Quote(o.aspect) + " is neither square nor 4:3";
  if (std::string extra = CheckExtraOptions(o); !extra.empty()) return extra;
  // True when at least one menu setting was given, whatever its value.
  const bool picture = o.style || o.grid || o.border || o.driver || o.levels || o.min || o.max || o.zero || o.scale_y;
  // A task needs no further checks, as everything below concerns files and their settings.
  if (!files) {
    if (picture) return "the picture options are for GRID.XY FUNC.F2D; a task brings its own settings";
    return {};
  }
  if (o.style && *o.style != "isolines" && *o.style != "tone" && *o.style != "grid")
    return "--style: " + Quote(*o.style) + " is none of isolines, tone, grid";
  const bool grid_only = o.style && *o.style == "grid";
  if (o.f2d.empty() && !grid_only && !imported) return "a function file FUNC.F2D is needed (or --style grid)";
  // For an imported table both names are still empty here and are skipped.
  for (const std::string* f : {&o.xy, &o.f2d}) {
    if (f->empty()) continue;
    if (!dos::Fits83(cp866::FromUtf8(std::filesystem::path(*f).filename().string())))
      return *f + ": the program's file names have at most 8 characters, a point and 3 more";
  }
  // SetUpFiles keeps only the file names and RenderPicture enters the grid's folder, so a function
  // file elsewhere would not be found. The folders are compared as written: \"a\" and \"./a\"
  // count as different.
  if (!o.f2d.empty() && std::filesystem::path(o.xy).parent_path() != std::filesystem::path(o.f2d).parent_path())
    return o.f2d + ": the function file must lie in the folder of its grid file " + o.xy;
  if (!OnOrOff(o.grid)) return "--grid: " + Quote(*o.grid) + " is neither on nor off";
  if (!OnOrOff(o.border)) return "--border: " + Quote(*o.border) + " is neither on nor off";
  const std::string drv = DriverOf(o);
  if (FindDriver(drv) == nullptr) return "--driver: " + Quote(*o.driver) + " is none of " + DriverNames(", ");
  // The most levels depend on the driver, so the driver must be checked first.
  const int most = nISOmaxFor(drv);
  if (o.levels) {
    long n = 0;
    std::vector<Real> list;
    // A count too big for any integer is out of range too, not a level.
    const NumberText count = IntText(*o.levels, n);
    // A text that reads as an integer is judged as a count and never tried as a list: \"0\" is
    // refused here, while \"1,2\" is malformed as an integer and goes to the other branch.
    if (count != NumberText::kMalformed) {
      if (count == NumberText::kOutOfRange || n < 1 || n > most)
        return "--levels: " + *o.levels + " is outside 1.." + std::to_string(most) + " for driver " + drv;
    } else {
      const NumberText table = LevelList(*o.levels, list);
      if (table == NumberText::kMalformed)
        return "--levels: " + Quote(*o.levels) + " is neither a count nor a list of numbers V1,V2,...";
      // When the list stopped at a value out of range, only the levels before it are counted; the
      // range check below then gives the refusal.
      if (static_cast<long>(list.size()) > most)
        return "--levels: " + std::to_string(list.size()) + " levels, driver " + drv + " takes at most " +
               std::to_string(most);
      const bool beyond = table == NumberText::kOutOfRange ||
                          std::any_of(list.begin(), list.end(), [](Real v) { return v < -1E38 || v > 1E38; });
      if (beyond) return "--levels: the levels lie between -1E38 and 1E38";
    }
  }
  for (auto [name, v] : {std::pair{"--min", &o.min}, std::pair{"--max", &o.max}, std::pair{"--zero", &o.zero}}) {
    if (!*v) continue;
    const NumberText t = LevelText(**v);
    if (t == NumberText::kMalformed) return std::string(name) + ": " + Quote(**v) + " is neither auto nor a number";
    if (t == NumberText::kOutOfRange)
      return std::string(name) + ": " + Quote(**v) + " is out of range: a level lies between -1.7E38 and 1.7E38";
  }
  Real lowest = 0, highest = 0;
  // Compares only two real numbers: ValReal fails on auto, which ends the test. Equal values are
  // accepted.
  if (o.min && o.max && ValReal(*o.min, lowest) && ValReal(*o.max, highest) && lowest > highest)
    return "--min " + *o.min + " is above --max " + *o.max + ": the lowest level must not be above the highest";
  if (o.scale_y) {
    Real v = 0;
    // The lower bound is open and the upper closed: 0 is refused, 1000 is taken.
    if (!ValReal(*o.scale_y, v) || v <= 0 || v > 1000)
      return "--scale-y: " + Quote(*o.scale_y) + " is no number above 0 and at most 1000";
  }
  return {};
}

namespace {

using PictureField = std::optional<std::string> RenderOptions::*;

// The options of the menu settings.
const std::pair<const char*, PictureField> kPictureOptions[] = {
    {"--style", &RenderOptions::style},   {"--levels", &RenderOptions::levels}, {"--min", &RenderOptions::min},
    {"--max", &RenderOptions::max},       {"--zero", &RenderOptions::zero},     {"--grid", &RenderOptions::grid},
    {"--border", &RenderOptions::border}, {"--driver", &RenderOptions::driver}, {"--scale-y", &RenderOptions::scale_y},
};

}  // namespace

// Fills o and returns 0 when the render can start, 2 after an error already printed to stderr, and
// -1 when --help has printed the usage and nothing is left to do.
int ParseRenderArgs(int argc, char** argv, int first, RenderOptions& o) {
  std::vector<CommandOption> options = {
      {{"--help", "-h"},
       false,
       [](const std::string&) {
         std::fputs(RenderUsage().c_str(), stdout);
         // Returning false stops the reading, which is the kStopped end that becomes -1 below.
         return false;
       }},
      {{"-o", "--output"}, true, StoreIn(o.out)},
      {{"--home"}, true, StoreIn(o.home)},
      {{"--bmp-colours"}, true, StoreIn(o.colours)},
      // Not a number is 0; CheckRenderOptions refuses what is outside 1..16.
      {{"--pixel-scale"},
       true,
       [&o](const std::string& v) {
         long n = 0;
         if (!ValInt(v, n)) n = 0;
         // Limits the value before it is narrowed to int, so a huge number cannot wrap into the
         // allowed range: 5000 becomes 1000 and is still refused, as is -7, which becomes -1.
         o.pixel_scale = static_cast<int>(std::max(-1L, std::min(n, 1000L)));
         return true;
       }},
      {{"--legend"}, false, [&o](const std::string&) { return o.legend = true; }},
      LanguageOption(o.lang),
      {{"--aspect"}, true, StoreIn(o.aspect)},
      {{"--continuous"}, false, [&o](const std::string&) { return o.continuous = true; }},
      {{"--labels"}, false, [&o](const std::string&) { return o.labels = true; }},
      {{"--axes"}, false, [&o](const std::string&) { return o.axes = true; }},
      {{"--cell-borders"}, true, StoreIn(o.cell_borders)},
      {{"--colours"}, true, StoreIn(o.colour_map)},
      {{"--line-colours"}, true, StoreIn(o.line_colours)},
      {{"--label-format"}, true, StoreIn(o.label_format)},
      {{"--title"}, true, StoreIn(o.title)},
      {{"--shape"}, true, StoreIn(o.import.shape)},
      {{"--var"}, true, StoreIn(o.import.var)},
      {{"--index"},
       true,
       [&o](const std::string& v) {
         // Collected rather than overwritten, so that --index can be given once for each further
         // dimension.
         o.import.index.push_back(v);
         return true;
       }},
  };
  // The menu settings all take one value, so they come from the table; they must be added before
  // the command line is read.
  for (const auto& [name, field] : kPictureOptions) options.push_back({{name}, true, StoreIn(o.*field)});
  std::vector<std::string> inputs;
  // Plain words are only gathered here and sorted after the language is set, so that inputs and
  // options can be mixed freely.
  const CommandLineResult r = ReadCommandLine(argc, argv, first, options, [&inputs](const std::string& word) {
    inputs.push_back(word);
    return true;
  });
  if (r.end == CommandLineEnd::kStopped) return -1;
  if (r.end == CommandLineEnd::kRefused) {
    std::fprintf(stderr, "zerk render: unknown or incomplete option \"%s\"\n", r.word.c_str());
    return 2;
  }
  if (!SetLanguage(o.lang, std::getenv("ZERK_LANG"), "zerk render")) return 2;
  for (const std::string& in : inputs) {
    // Each branch takes a word only while its place is free. A table counts as an import only if
    // no other input came before it; otherwise it lands in o.task and one of the checks below
    // refuses it. With \"a.csv b.csv\", b.csv becomes the task and the import check reports a.csv.
    // A second .xy or .f2d fits no branch and is refused at once.
    if ((IsTableName(in) || IsNetCdfName(in)) && o.import.input.empty() && o.xy.empty() && o.task.empty()) {
      o.import.input = in;
    } else if (EndsWithNoCase(in, ".xy") && o.xy.empty()) {
      o.xy = in;
    } else if (EndsWithNoCase(in, ".f2d") && o.f2d.empty()) {
      o.f2d = in;
    } else if (o.task.empty() && !EndsWithNoCase(in, ".xy") && !EndsWithNoCase(in, ".f2d")) {
      o.task = in;
    } else {
      std::fprintf(stderr, "zerk render: \"%s\": one task, or one grid and one function file\n", in.c_str());
      return 2;
    }
  }
  if (!o.import.input.empty() && (!o.xy.empty() || !o.f2d.empty() || !o.task.empty())) {
    std::fprintf(stderr, "zerk render: %s: a table or NetCDF file brings its own grid and values\n",
                 o.import.input.c_str());
    return 2;
  }
  if (!o.task.empty() && (!o.xy.empty() || !o.f2d.empty())) {
    std::fprintf(stderr, "zerk render: a task or a grid and a function file, not both\n");
    return 2;
  }
  // A function file alone has no coordinates to draw on.
  if (o.task.empty() && o.xy.empty() && !o.f2d.empty()) {
    std::fprintf(stderr, "zerk render: %s: the grid file GRID.XY is needed too\n", o.f2d.c_str());
    return 2;
  }
  std::string problem = CheckRenderOptions(o);
  if (!problem.empty()) {
    std::fprintf(stderr, "zerk render: %s\n", problem.c_str());
    // The usage follows only when neither a task nor a grid file was named.
    if (o.task.empty() && o.xy.empty()) std::fputs(RenderUsage().c_str(), stderr);
    return 2;
  }
  return 0;
}

// Leaves the grid loaded and, for picture outputs, the frame painted. It changes cfg, lev, grd and
// the current folder, which RenderMain relies on when it writes the output; failures of loading
// leave as RenderFailure.
void RenderPicture(const RenderOptions& o) {
  ReadExtras(o);  // a colour map that cannot be read refuses before any work
  InitTxtScr();
  AllocGrid();
  // Raised before the files are read, since the loader's refusals and the texts of Explain go by
  // this limit. RenderMain sets it back.
  grd.MaxNodes = kMaxRenderNodes;
  // The layers go from general to particular: defaults, then config.zrk for a task, then the task
  // or the options.
  SetDefaults(GetExeDirName());
  if (!o.task.empty()) ReadConf();  // a task is drawn with the frame setting of config.zrk
  try {
    ChkBGI(true);
    const std::string& input = o.task.empty() ? o.xy : o.task;
    if (!o.task.empty() && ::access(o.task.c_str(), R_OK) != 0)
      Fail(o.task + ": cannot be read: " + std::strerror(errno));
    const std::string task_dir = std::filesystem::path(input).parent_path().string();
    // Data directories in a task are the task folder's; so is the grid's.
    // The program's files take their relative names from it; the process
    // stays where it was started.
    if (!task_dir.empty()) {
      // The three tests tell a missing folder, a name that is no folder and a folder without
      // permission apart, so the user gets the matching system text.
      struct stat st {};
      const char* dir = task_dir.c_str();
      if (::stat(dir, &st) != 0) Fail(task_dir + ": cannot be entered: " + std::strerror(errno));
      if (!S_ISDIR(st.st_mode)) Fail(task_dir + ": cannot be entered: " + std::strerror(ENOTDIR));
      if (::access(dir, X_OK) != 0) Fail(task_dir + ": cannot be entered: " + std::strerror(errno));
    }
    // Must come before LoadTask and SetUpFiles, which keep bare file names. An input without a
    // folder part sets an empty one.
    dos::SetCurrentFolder(task_dir);
    if (!o.task.empty()) {
      LoadTask(o);
    } else {
      SetUpFiles(o);
    }
    // Drops a fault recorded while the task was read, so that Explain does not blame it for a
    // failure of the grid or function file.
    dos::fs.LastReadFault.Clear();
    if (!Done(MainItemAnchor(5), 11, 4)) Fail("the grid and function files could not be loaded");
  } catch (const RenderMessage& m) {
    // Fail throws a RenderFailure, which neither handler here catches, so the texts made inside
    // the try block reach RenderMain unchanged.
    Fail(Explain(m));
  } catch (const RunError& e) {
    Fail(ExplainRunError(e));
  }

  // Set after loading, so the command line has the last word over what a task or config.zrk
  // brought.
  cfg.BMPcolor = ColoursOf(o.colours);
  ctr.CellBorders = !o.cell_borders || *o.cell_borders == "on";
  // Lines and cells in grid coordinates need no picture on the screen.
  const RenderKind kind = RenderKindOf(o.out);
  // The loaded grid is enough for these two kinds, so no graphics mode is opened for them.
  if (kind == RenderKind::GeoJson || kind == RenderKind::Csv) return;
  SetGraphPhaseParams();
  // The mode must be open before the picture is placed and painted.
  if (!OpGr(gs.grDriver, gs.grMode, gs.bgiPath))
    Fail("the graphics mode of driver \"" + cp866::ToUtf8(cfg.Drv) + "\" cannot be opened");
  SetCprc();
  PlacePicture();
  PaintImage(cfg.Grd.Value(), sh.gwnd00);
  // Opens the viewport to the whole screen again, so that later drawing is not tied to the
  // picture's window.
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
}

namespace {

// %g keeps six significant digits, enough for a warning: 1234567 reads 1.23457e+06.
std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// What a written output lacks, as a warning ("" when nothing): an isoline
// picture none of whose levels lies within the data's range, or whose
// joined isolines are none; a grid-only CSV, which has no rows.
std::string NoIsolinesWarning(const RenderOptions& o, std::optional<std::size_t> joined) {
  // Looks at the levels first and at the joined lines only after that, so the more telling reason
  // wins. Call it once the data is loaded, as it reads minFF and maxFF.
  if (cfg.Stl != PictureStyle::kIsolines) return {};
  if (cfg.grdOn == 1)
    return RenderKindOf(o.out) == RenderKind::Csv ? "the grid style has no isolines: the CSV file has no rows" : "";
  bool within = false;
  for (Integer k = 1; k <= lev.nISO; ++k) {
    // Both ends of the range count as inside, and the level is narrowed to Single before the
    // comparison. With data from 12 to 18, the levels 10 and 20 give no isolines, while 12 does.
    const Single level = static_cast<Single>(LevAt(k));
    within = within || (lev.minFF <= level && level <= lev.maxFF);
  }
  if (!within)
    return "no level lies within the data range " + Number(lev.minFF) + " to " + Number(lev.maxFF) +
           ": the picture has no isolines";
  // Without a count nothing can be said about the lines; only a count of zero is a warning.
  if (joined && *joined == 0) return "no isoline crosses the grid: the output has none";
  return {};
}

}  // namespace

// Returns 0 when the output was written, even with a warning, and 1 otherwise. The early returns
// come before the front end and the message sink are installed, so they owe none of the clean-up
// at the end.
int RenderMain(const RenderOptions& given) {
#ifdef __GLIBC__
  // One short run: big blocks from the heap, kept when freed, so that the
  // next block reuses pages already touched instead of faulting in fresh ones.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  // Up to 256 MB of free memory at the top of the heap is kept before any goes back to the system.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_TOP_PAD, 4 << 20);
#endif
  // A copy, because the input and output names are rewritten below.
  RenderOptions o = given;
  std::error_code ec;
  // A table or NetCDF file goes to the loader as XY and F2D files of its own.
  std::unique_ptr<ImportedFiles> imported;
  if (!o.import.input.empty()) {
    try {
      // Held by a pointer of the whole function, so the object outlives the loading of the files
      // it names. ImportGrid's failures are caught here because the main try block starts later.
      imported = std::make_unique<ImportedFiles>(ImportGrid(o.import));
    } catch (const RenderFailure& f) {
      std::fprintf(stderr, "zerk render: %s\n", f.text.c_str());
      return 1;
    }
    o.xy = imported->xy;
    o.f2d = imported->f2d;
  }
  // The error code form returns an empty path instead of throwing when the folder is gone.
  const std::string cwd = std::filesystem::current_path(ec).string();
  // The output stays where it was named: from a folder that is gone a
  // relative name no longer names a place.
  const std::string shown_out = o.out;
  if (cwd.empty() && !o.out.empty() && o.out[0] != '/') {
    std::fprintf(stderr, "zerk render: cannot write %s: the current folder is gone (%s)\n", shown_out.c_str(),
                 std::strerror(ec ? ec.value() : ENOENT));
    return 1;
  }
  // Made absolute while the starting folder is known, so the folder RenderPicture sets for the
  // program's files has no bearing on it.
  o.out = std::filesystem::absolute(o.out, ec).string();
  // The output must be writable before any work is done. It is replaced
  // whole when the picture is done; a failed render leaves it as it was.
  std::string detail;
  if (int e = dos::CheckWritable(o.out, detail); e != 0) {
    std::fprintf(stderr, "zerk render: cannot write %s: %s\n", shown_out.c_str(), dos::FailureText(e, detail).c_str());
    return 1;
  }
  // An interrupted render leaves no temporary file behind.
  dos::RemoveTempFilesOnSignals();

  // No keyboard and no screen: the script is empty, so a task that waits for an answer cannot get
  // one.
  pc::SetFrontend(std::make_unique<front::HeadlessFrontend>(std::vector<front::ScriptEntry>{}, ""));
  int code = 1;
  // From here on messages are thrown as RenderMessage, and the handlers below must be ready for
  // them.
  MessageSinkScope sink(ThrowMessage);
  try {
    RenderPicture(o);
    // The output is written while the argument is worked out, so the warning always comes after a
    // finished file, and a failed write skips it.
    const std::string warning = NoIsolinesWarning(o, WriteRenderOutput(o, sh.gwnd00));
    // Written all the same, as a plotter warns of an empty contour set.
    if (!warning.empty()) std::fprintf(stderr, "zerk render: warning: %s\n", warning.c_str());
    // Reached only when nothing was thrown; each handler leaves code at 1.
    code = 0;
  } catch (const RenderFailure& f) {
    std::fprintf(stderr, "zerk render: %s\n", f.text.c_str());
  } catch (const RenderMessage& m) {
    // Messages raised after loading, while painting or writing, arrive here with their own text
    // and no file named.
    std::fprintf(stderr, "zerk render: %s\n", m.text.c_str());
  } catch (const OutputFailure& f) {
    std::fprintf(stderr, "zerk render: cannot write %s: %s\n", shown_out.c_str(), f.text.c_str());
  } catch (const pc::PngFailure& f) {
    std::fprintf(stderr, "zerk render: cannot write %s: PNG: %s\n", shown_out.c_str(), f.text.c_str());
  } catch (const RunError& e) {
    // Run error 101 is a failed disk write, so it is reported against the output file; other codes
    // get the program's fatal message and the number.
    if (e.code == 101)
      std::fprintf(stderr, "zerk render: cannot write %s: %s\n", shown_out.c_str(), dos::ErrorText(e.code));
    else
      std::fprintf(stderr, "zerk render: %s %d\n", FailureText().c_str(), e.code);
  } catch (const ProgramExit&) {
    // The program asked to end instead of finishing the picture, as it does without an answer.
    std::fprintf(stderr, "zerk render: the task needs an answer from the keyboard\n");
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "zerk render: %s %d\n", FailureText().c_str(), kErrHeap);
  }
  // Runs after success and after each failure caught above, and undoes what RenderPicture changed
  // in the grid limit, the cell borders and the current folder, so that a later caller in the same
  // process finds the usual values.
  FreeGrid();
  grd.MaxNodes = kMaxNodes;
  ctr.CellBorders = true;
  pc::SetFrontend(nullptr);
  dos::SetCurrentFolder({});
  return code;
}

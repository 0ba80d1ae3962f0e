/*
 * Turns a table or a NetCDF variable into the program's pair of text files, a grid file and a
 * function file that names it. ImportGrid picks the reader by the input's name and holds the
 * result to the grid file's rules, so whatever it returns can be written. From there the pair goes
 * either into a temporary folder owned by an ImportedFiles object or, through ConvertMain, to the
 * names on the command line. Failures below the command line travel as RenderFailure, which
 * ConvertMain turns into a message and exit code 1.
 */
#include "render/render_import.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/cp866.h"
#include "dos/dos.h"
#include "dos/whole_file.h"
#include "render/options.h"
#include "shell/command_line.h"
#include "text_toolkit/strutil.h"

namespace {

// Binary mode hands the bytes on unchanged, line ends included. A file of 0 bytes gives an empty
// string, not a failure, so the table reader has to judge it.
std::string ReadBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw RenderFailure{path + ": cannot be read: " + std::strerror(errno)};
  std::ostringstream s;
  s << f.rdbuf();
  return std::move(s).str();
}

// Only path is opened; shown is just the name put into the message.
void Write(const std::string& path, const std::string& bytes, const std::string& shown) {
  if (int e = dos::WriteWholeFile(path, bytes); e != 0)
    throw RenderFailure{"cannot write " + shown + ": " + dos::ErrorText(e)};
}

const char kConvertUsage[] =
    "usage: zerk convert IN -o GRID.XY [FUNC.F2D] [--shape NXxNY] [--var NAME] [--index DIM=K]...\n"
    "\n"
    "Writes the grid of a table (.csv .txt .dat .tsv: rows of x y f or i j x y f, with\n"
    "or without a header row) or of a NetCDF variable (.nc) as the program's grid file\n"
    "GRID.XY and its function file FUNC.F2D (default: GRID.F2D), which the menus open.\n"
    "\n"
    "  --shape NXxNY   the grid's shape, where the rows do not show it\n"
    "  --var NAME      the NetCDF variable\n"
    "  --index DIM=K   a further dimension of the variable fixed at index K\n";

}  // namespace

ImportedGridType ImportGrid(const ImportOptions& o) {
  ImportedGridType g;
  std::string problem;
  if (IsNetCdfName(o.input)) {
    problem = ReadNetCdf(o.input, o.var, o.index, g);
  } else {
    // Without --shape the shape keeps its default state, and ReadTable has to find the grid's
    // shape from the rows.
    TableShapeType shape;
    if (!o.shape.empty() && !ReadShape(o.shape, shape))
      throw RenderFailure{"--shape: \"" + o.shape + "\" is no shape NXxNY of two whole numbers from 2"};
    problem = ReadTable(o.input, ReadBytes(o.input), shape, g);
  }
  if (!problem.empty()) throw RenderFailure{problem};
  // Checked after either reader and before anything is written, so both users of the grid can make
  // its XY text without asking again.
  if (std::string why = XYCannotHold(g); !why.empty())
    throw RenderFailure{o.input + ": " + why + " (the grid file's rules)"};
  return g;
}

ImportedFiles::ImportedFiles(const ImportedGridType& g) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "zerk-import-XXXXXX").string();
  // mkdtemp overwrites the XXXXXX in place, hence the writable string, and creates the folder for
  // this user alone. dir_ is set only once that has succeeded.
  if (::mkdtemp(tmpl.data()) == nullptr)
    throw RenderFailure{"no folder for the imported grid: " + std::string(std::strerror(errno))};
  dir_ = tmpl;
  xy = dir_ + "/IMPORT.XY";
  f2d = dir_ + "/IMPORT.F2D";
  Write(xy, XYFileText(g), xy);
  // The function file names its grid without a folder, as the two lie side by side.
  Write(f2d, F2DFileText(g, "IMPORT.XY"), f2d);
}

// The error_code form keeps a failed removal from throwing out of the destructor; such a failure
// is ignored.
ImportedFiles::~ImportedFiles() {
  std::error_code ec;
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

int ConvertMain(int argc, char** argv, int first) {
  ImportOptions o;
  std::string out;
  std::vector<std::string> words;
  std::vector<CommandOption> options = {
      {{"--help", "-h"},
       false,
       [](const std::string&) {
         // Returning false ends the reading as kStopped, which becomes exit code 0 below.
         std::fputs(kConvertUsage, stdout);
         return false;
       }},
      {{"-o", "--output"}, true, StoreIn(out)},
      {{"--shape"}, true, StoreIn(o.shape)},
      {{"--var"}, true, StoreIn(o.var)},
      {{"--index"},
       true,
       [&o](const std::string& v) {
         // Repeated --index options add up, one for each fixed dimension.
         o.index.push_back(v);
         return true;
       }},
  };
  const CommandLineResult r = ReadCommandLine(argc, argv, first, options, [&words](const std::string& w) {
    words.push_back(w);
    return true;
  });
  if (r.end == CommandLineEnd::kStopped) return 0;
  if (r.end == CommandLineEnd::kRefused) {
    std::fprintf(stderr, "zerk convert: unknown or incomplete option \"%s\"\n", r.word.c_str());
    return 2;
  }
  std::string f2d;
  if (words.size() == 2) f2d = words[1];
  if (words.empty() || words.size() > 2 || out.empty()) {
    std::fputs(kConvertUsage, stderr);
    return 2;
  }
  o.input = words[0];
  const std::string xy_name = std::filesystem::path(out).filename().string();
  // Converted to CP866 before the check, so that a Cyrillic letter counts as one byte of the 8.3
  // name and not as the two it takes in UTF-8.
  const std::string xy_dos = StUpCase(cp866::FromUtf8(xy_name));
  if (xy_dos.size() < 4 || xy_dos.substr(xy_dos.size() - 3) != ".XY" || !dos::Fits83(xy_dos)) {
    std::fprintf(stderr, "zerk convert: %s: the grid file's name is NAME.XY, at most 8 characters before .XY\n",
                 out.c_str());
    return 2;
  }
  // Cuts the three characters of ".xy" and keeps folder and letter case: out/field.xy gives
  // out/field.F2D.
  if (f2d.empty())
    f2d = (std::filesystem::path(out).parent_path() / (xy_name.substr(0, xy_name.size() - 3) + ".F2D")).string();
  const std::string f2d_dos = StUpCase(cp866::FromUtf8(std::filesystem::path(f2d).filename().string()));
  if (f2d_dos.size() < 5 || f2d_dos.substr(f2d_dos.size() - 4) != ".F2D" || !dos::Fits83(f2d_dos)) {
    std::fprintf(stderr, "zerk convert: %s: the function file's name is NAME.F2D, at most 8 characters before .F2D\n",
                 f2d.c_str());
    return 2;
  }
  try {
    const ImportedGridType g = ImportGrid(o);
    Write(out, XYFileText(g), out);
    // Gets the upper-case CP866 name without its folder, the form checked above.
    Write(f2d, F2DFileText(g, xy_dos), f2d);
    // Only a note, the exit code stays 0: 160x100 is exactly 16000 and passes silently, 200x100 is
    // 20000 and is reported.
    if (g.nX * g.nY > 16000)
      std::fprintf(stderr,
                   "zerk convert: %s has %ld nodes: zerk render draws it, the menus open at most 16000 "
                   "(message 12)\n",
                   out.c_str(), g.nX * g.nY);
  } catch (const RenderFailure& f) {
    std::fprintf(stderr, "zerk convert: %s\n", f.text.c_str());
    return 1;
  }
  return 0;
}

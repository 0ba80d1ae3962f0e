// Batch rendering without the menus: a picture task (PCT) or a grid and a
// function file with the settings of the style and configuration menus as
// options; the data loaded, the picture drawn headless with the code of the
// interactive program and written by the output name's extension: the work
// menu's BMP, a palette PNG of the same picture, an SVG of it, or the
// joined isolines as GeoJSON or CSV. No box, no key, no question.
#pragma once

#include <optional>
#include <string>

#include "shell/render_import.h"

struct RenderOptions {
  std::string task;            // the PCT file (host path), or
  std::string xy, f2d;         // the grid and the function file (host paths), or
  ImportOptions import;        // a table or a NetCDF file
  std::string out;             // OUT.bmp|.png|.svg|.geojson|.csv (host path)
  std::string home;            // stands for the program's directory
  std::string colours = "bw";  // screen | bw | wb
  // Picture settings, for a grid and a function file only; unset ones keep
  // the values of a new configuration.
  std::optional<std::string> style, grid, border, driver, levels, min, max, zero, scale_y;
  int pixel_scale = 1;  // PNG only
  bool legend = false;  // SVG, and PNG of the colour pictures
  // Beyond the screen's picture (render_extras.h): tone cell outlines,
  // colour maps of bands and lines, level labels, axes and a title.
  std::optional<std::string> cell_borders, colour_map, line_colours, label_format, title;
  bool continuous = false, labels = false, axes = false;
};

// The most nodes zerk render reads in a grid (the menus keep the format's
// 16000); each side at most 32767 nodes.
inline constexpr long long kMaxRenderNodes = 100'000'000;

// The output kinds, by the name's extension (any case).
enum class RenderKind { Bmp, Png, Svg, GeoJson, Csv, Unknown };
RenderKind RenderKindOf(const std::string& out);

// Reads the options after the word "render"; 0 to go on, -1 after --help,
// 2 with a message on stderr for a bad command line.
int ParseRenderArgs(int argc, char** argv, int first, RenderOptions& o);
// The first problem of a parsed command line as one English sentence that
// names the option and what it allows; empty when there is none.
std::string CheckRenderOptions(const RenderOptions& o);

// A render that could not be done, in one line (UTF-8): the file, the line
// of a file being read, what is wrong, then the program's own message.
struct RenderFailure {
  std::string text;
};

// Loads the data of o and draws its picture on the (headless) graphics
// screen, as "Построить" would. The frontend and the message hook are the
// caller's (RenderMain sets them). Throws RenderFailure.
void RenderPicture(const RenderOptions& o);

// Runs the render; the exit code (0 when the output was written).
int RenderMain(const RenderOptions& o);

// The help text of zerk render.
std::string RenderUsage();

// What a batch render is asked for: the inputs, the picture settings and
// the output, whose kind its name's extension gives; and how a render that
// cannot be done says so.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A table or a NetCDF file given instead of the grid and function files.
struct ImportOptions {
  std::string input;               // host path of a table or a NetCDF file
  std::string shape, var;          // --shape, --var
  std::vector<std::string> index;  // --index DIM=K
};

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
  std::optional<std::string> lang;  // --lang: the language of the SVG legend and the messages
  int pixel_scale = 1;              // PNG only
  bool legend = false;              // SVG, and PNG of the colour pictures
  std::string aspect = "4:3";       // square | 4:3: EGA's pixels in the PNG and SVG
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
// Whether the name ends in the lower-case suffix, in any case.
bool EndsWithNoCase(const std::string& s, std::string_view suffix);

// A render that could not be done, in one line (UTF-8): the file, the line
// of a file being read, what is wrong, then the program's own message.
struct RenderFailure {
  std::string text;
};

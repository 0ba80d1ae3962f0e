// What a batch render is asked for: the inputs, the picture settings and
// the output, whose kind its name's extension gives.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct RenderOptions {
  std::string task;            // the PCT file (host path), or
  std::string xy, f2d;         // the grid and the function file (host paths)
  std::string out;             // OUT.bmp|.png|.svg|.geojson|.csv (host path)
  std::string home;            // stands for the program's directory
  std::string colours = "bw";  // screen | bw | wb
  // Picture settings, for a grid and a function file only; unset ones keep
  // the values of a new configuration.
  std::optional<std::string> style, grid, border, driver, levels, min, max, zero, scale_y;
  std::optional<std::string> lang;  // --lang: the language of the SVG legend and the messages
  int pixel_scale = 1;              // PNG only
  bool legend = false;              // SVG only
  std::string aspect = "4:3";       // square | 4:3: EGA's pixels in the PNG and SVG
};

// The output kinds, by the name's extension (any case).
enum class RenderKind { Bmp, Png, Svg, GeoJson, Csv, Unknown };
RenderKind RenderKindOf(const std::string& out);
// Whether the name ends in the lower-case suffix, in any case.
bool EndsWithNoCase(const std::string& s, std::string_view suffix);

// Colour maps of zerk render's colour pictures: built-in ones (viridis,
// cividis, gray) and maps read from a text file, as stops evenly spaced
// from 0 to 1 with linear steps between them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ColourType {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const ColourType&) const = default;
};

struct ColourMapType {
  std::vector<ColourType> stops;  // at least two
};

// A built-in map by name; false for a name that is none.
bool BuiltinColourMap(std::string_view name, ColourMapType& map);
// A map file's text: one colour a line, "#rrggbb" or "R G B" (0..255);
// blank lines and lines starting with "#" and a blank are skipped. The
// empty string, or what is wrong as "line N: ...".
std::string ParseColourMap(std::string_view text, ColourMapType& map);
// A built-in name or a file (host path); "" or one line naming the file
// (and line) and what is wrong.
std::string LoadColourMap(const std::string& name_or_path, ColourMapType& map);

// The colour at t (clamped to 0..1).
ColourType MapColour(const ColourMapType& map, double t);
// Band b of n (0..n-1): the first at the map's start, the last at its end,
// so that a map of n colours gives each band its own.
ColourType BandColour(const ColourMapType& map, int b, int n);
// "#rrggbb".
std::string HexColour(const ColourType& c);

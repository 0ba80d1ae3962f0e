/*
 * Turns a position from 0 to 1, or a band number, into a colour by interpolating between evenly
 * spaced stops. The stops come from a built-in table or from a text file, which is split into
 * lines, trimmed and read one colour at a time. LoadColourMap tries the built-in names before the
 * file system, and problems travel back as text, with an empty string for success. BandColour only
 * works out a position and leaves the colour to MapColour.
 */
#include "render/colour_map.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// Every eighth entry of matplotlib's 256-entry tables (and the last).
const ColourType kViridis[] = {
    {68, 1, 84},    {71, 13, 96},   {72, 24, 106},  {72, 35, 116},  {71, 45, 123},  {69, 55, 129},  {66, 64, 134},
    {62, 73, 137},  {59, 82, 139},  {55, 91, 141},  {51, 99, 141},  {47, 107, 142}, {44, 114, 142}, {41, 122, 142},
    {38, 130, 142}, {35, 137, 142}, {33, 145, 140}, {31, 151, 139}, {31, 159, 136}, {33, 166, 133}, {39, 173, 129},
    {49, 181, 123}, {61, 188, 116}, {76, 194, 108}, {92, 200, 99},  {110, 206, 88}, {129, 211, 77}, {149, 216, 64},
    {170, 220, 50}, {192, 223, 37}, {213, 226, 26}, {234, 229, 26}, {253, 231, 37}};
const ColourType kCividis[] = {{0, 34, 78},     {0, 40, 91},     {0, 46, 106},    {5, 51, 113},    {26, 56, 111},
                               {39, 62, 110},   {50, 67, 109},   {59, 73, 108},   {67, 78, 108},   {75, 84, 108},
                               {83, 90, 109},   {90, 95, 110},   {97, 101, 111},  {104, 106, 113}, {111, 112, 115},
                               {118, 118, 118}, {125, 124, 120}, {131, 129, 121}, {139, 135, 120}, {146, 141, 120},
                               {154, 147, 118}, {162, 153, 117}, {170, 160, 115}, {179, 166, 112}, {187, 173, 109},
                               {195, 179, 105}, {204, 186, 100}, {212, 193, 95},  {221, 200, 88},  {230, 208, 81},
                               {239, 215, 72},  {248, 223, 60},  {254, 232, 56}};

// v is set only when the character is a hex digit.
bool HexDigit(char c, int& v) {
  if (c >= '0' && c <= '9')
    v = c - '0';
  else if (c >= 'a' && c <= 'f')
    v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F')
    v = c - 'A' + 10;
  else
    return false;
  return true;
}

// Reads either notation and writes c only on success. For example, "#ff8000" becomes 255, 128, 0.
bool ReadColour(const std::string& line, ColourType& c) {
  if (line[0] == '#') {
    if (line.size() != 7) return false;
    int d[6];
    for (int k = 0; k < 6; ++k)
      if (!HexDigit(line[static_cast<std::size_t>(k + 1)], d[k])) return false;
    c = {static_cast<std::uint8_t>(d[0] * 16 + d[1]), static_cast<std::uint8_t>(d[2] * 16 + d[3]),
         static_cast<std::uint8_t>(d[4] * 16 + d[5])};
    return true;
  }
  std::istringstream in(line);
  int r = -1, g = -1, b = -1;
  std::string rest;
  // Reading one more word refuses anything after the third number, so both "10 20 30 40" and "10
  // 20 30x" fail.
  if (!(in >> r >> g >> b) || (in >> rest)) return false;
  // The numbers are checked as ints, since 256 would wrap to 0 once stored in a byte.
  for (int v : {r, g, b})
    if (v < 0 || v > 255) return false;
  c = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
  return true;
}

// Carriage returns are trimmed too, so files with CRLF line ends read the same although they are
// opened in binary mode.
std::string Trim(std::string_view s) {
  const std::size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string_view::npos) return {};
  const std::size_t b = s.find_last_not_of(" \t\r");
  return std::string(s.substr(a, b - a + 1));
}

}  // namespace

// An unknown name leaves map untouched.
bool BuiltinColourMap(std::string_view name, ColourMapType& map) {
  if (name == "viridis") {
    map.stops.assign(std::begin(kViridis), std::end(kViridis));
  } else if (name == "cividis") {
    map.stops.assign(std::begin(kCividis), std::end(kCividis));
  } else if (name == "gray") {
    // Two stops are enough, as MapColour computes the greys between them: t = 0.5 gives 127.5,
    // rounded to 128.
    map.stops = {{0, 0, 0}, {255, 255, 255}};
  } else {
    return false;
  }
  return true;
}

// The old stops are dropped at once, so after a failure map holds just the colours read before the
// bad line.
std::string ParseColourMap(std::string_view text, ColourMapType& map) {
  map.stops.clear();
  std::size_t at = 0;
  // Skipped lines are counted as well, which keeps the reported number equal to the line in the
  // file. A final newline merely yields one more empty line.
  for (long line = 1; at <= text.size(); ++line) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string t = Trim(text.substr(at, end - at));
    at = end + 1;
    // The blank after "#" tells a remark from a colour such as "#102030"; a lone "#" is also
    // skipped.
    if (t.empty() || (t[0] == '#' && (t.size() == 1 || t[1] == ' '))) continue;
    ColourType c;
    if (!ReadColour(t, c))
      return "line " + std::to_string(line) + ": \"" + t + "\" is no colour (#rrggbb or R G B from 0 to 255)";
    map.stops.push_back(c);
  }
  if (map.stops.size() < 2) return "a colour map needs two colours or more";
  return {};
}

std::string LoadColourMap(const std::string& name_or_path, ColourMapType& map) {
  // A built-in name wins over a file of the same name.
  if (BuiltinColourMap(name_or_path, map)) return {};
  std::ifstream f(name_or_path, std::ios::binary);
  if (!f) return name_or_path + ": cannot be read: " + std::strerror(errno);
  std::ostringstream text;
  text << f.rdbuf();
  const std::string problem = ParseColourMap(text.str(), map);
  return problem.empty() ? problem : name_or_path + ": " + problem;
}

ColourType MapColour(const ColourMapType& map, double t) {
  const std::size_t n = map.stops.size();
  if (n == 0) return {};
  // Written as a negation so that NaN also ends here and never reaches the conversion to an index.
  if (!(t > 0)) return map.stops.front();
  if (t >= 1) return map.stops.back();
  // u counts in stops: with three stops, t = 0.75 gives u = 1.5, halfway between stops 1 and 2.
  const double u = t * static_cast<double>(n - 1);
  const auto k = static_cast<std::size_t>(u);
  const double f = u - static_cast<double>(k);
  const ColourType& a = map.stops[k];
  // With a single stop k + 1 would lie past the end, so b falls back to that stop.
  const ColourType& b = map.stops[std::min(k + 1, n - 1)];
  auto mix = [f](std::uint8_t p, std::uint8_t q) { return static_cast<std::uint8_t>(std::lround(p + (q - p) * f)); };
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

ColourType BandColour(const ColourMapType& map, int b, int n) {
  // A lone band takes the map's start, which also avoids dividing by zero. Of five bands, band 2
  // lies at 0.5.
  return MapColour(map, n > 1 ? static_cast<double>(b) / (n - 1) : 0.0);
}

std::string HexColour(const ColourType& c) {
  static const char* d = "0123456789abcdef";
  std::string s = "#";
  for (std::uint8_t v : {c.r, c.g, c.b}) {
    s += d[v >> 4];
    s += d[v & 15];
  }
  return s;
}

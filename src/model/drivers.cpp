/*
 * Looks up and lists the rows of the fixed driver table; names must match exactly, letter case
 * included.
 */
#include "model/drivers.h"

#include <algorithm>
#include <vector>

const DriverRowType* FindDriver(std::string_view Drv) {
  for (const DriverRowType& row : kDriverTable)
    if (row.Drv == Drv) return &row;
  return nullptr;
}

std::string DriverNames(std::string_view sep) {
  std::string out;
  for (const DriverRowType& row : kDriverTable) {
    if (!out.empty()) out += sep;
    out += row.Drv;
  }
  return out;
}

// EGA and VGA share one file, as do SVGAMED and SVGAHI, so five rows give three files.
std::vector<std::string_view> DriverFiles() {
  std::vector<std::string_view> files;
  for (const DriverRowType& row : kDriverTable)
    if (std::find(files.begin(), files.end(), row.file) == files.end()) files.push_back(row.file);
  return files;
}

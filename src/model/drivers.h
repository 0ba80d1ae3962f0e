// The graphics drivers the settings can name ("Графический драйвер"): one
// row each, with everything that follows from the choice. A new driver is
// one more row here (and its driver file beside the program, if it is new).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/rt.h"
#include "pc/graph.h"

struct DriverRowType {
  std::string_view Drv;   // the name in config.zrk, the menu and --driver
  Integer grDriver;       // driver number the graphics open
  Integer grMode;         // and its mode
  std::string_view file;  // the driver file that holds the mode
  Integer width, height;  // the mode's screen in pixels
  Integer colours;
  Integer TicsX;    // printer output: tick spacing across; TicsY = sf0 * width / 13
  Integer nISOmax;  // the most levels
  Byte menu_x;      // column of its item in the driver menu
};

inline constexpr std::array<DriverRowType, 5> kDriverTable{{
    {"EGA", kDrvEGA, 1, "egavga.bgi", 640, 350, 16, 49, 26, 3},
    {"VGA", kDrvVGA, 2, "egavga.bgi", 640, 480, 16, 49, 36, 9},
    {"SVGALO", kDrvVESA16, 3, "vesa16.bgi", 800, 600, 16, 62, 46, 16},
    {"SVGAMED", kDrvSVGA256, 3, "svga256.bgi", 800, 600, 256, 62, 46, 25},
    {"SVGAHI", kDrvSVGA256, 4, "svga256.bgi", 1024, 768, 256, 79, 60, 35},
}};

// The levels allowed with a driver name outside the table.
inline constexpr Integer kOtherDriverISOmax = 60;

// The row for Drv, or null for a name outside the table.
const DriverRowType* FindDriver(std::string_view Drv);
// The driver names joined by sep ("EGA|VGA|..." for a menu).
std::string DriverNames(std::string_view sep);
// The driver files of the table, each once, in the table's order.
std::vector<std::string_view> DriverFiles();

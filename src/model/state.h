// The program-wide settings, the level table and the picture placement:
// single process-wide records that every module reads. Texts are CP866.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/cp866.h"
#include "core/rt.h"
#include "model/values.h"
#include "pc/graph.h"

using FNameType = std::string;  // at most 12 characters

// Settings of the configuration and PCT files and the menus.
struct SettingsState {
  std::string dir = ".";
  std::string BGIdir;  // the program's directory, with its trailing separator
  std::string Drv = std::string("EGA");
  Real Scl = 1.0;
  Setting<PictureStyle> Stl = PictureStyle::kIsolines;
  Setting<OnOff> Grd = OnOff::kOff;
  Setting<OnOff> Border = OnOff::kOn;
  Setting<Output> ScPr = Output::kScreenOnly;
  Setting<BmpColours> BMPcolor = BmpColours::kBlackOnWhite;
  FNameType XYfile = "?";
  FNameType Ffile = "?";
  FNameType PCTfile = "?";
  std::string Fname = "?";
  Byte Ftype = 0;
  Byte grdOn = 0;
  bool ConfigExist = false;
  bool SettingsRead = false;   // config.zrk was read (or found missing): a shut-down may save
  bool ConfSaveTried = false;  // SaveConf ran once: a second shut-down skips the file
  int ConfWriteError = 0;      // the error code when SaveConf could not write the file
  std::string ConfWriteWhy;    // what failed then, where the code alone would mislead
  Setting<YesNo> SavePos = YesNo::kNo;
};

using TArray = std::array<Real, 101>;  // indices 1..100 used

// The level table and its rules.
struct LevelState {
  std::string mnLv = "AUTO", mxLv = "AUTO", zrLv = "AUTO";
  Integer nISO = 26;
  Integer nISOmax = 26;
  TArray LevISO{};
  Single minF = 0, maxF = 0, zeroF = 0;
  Single minFF = 0, maxFF = 0;
  Setting<LevelSection> EditIso = LevelSection::kNotEdited;
  std::array<Single, 9> Bnd{};
};

// The screen transform of the picture: x = nint(Op.X + sl*X),
// y = nint(sf*(Op.Y - sl*Y)).
struct TransformState {
  PointType Op{};
  Real sl = 1.0;
  Real sf = 1.0;
};

extern SettingsState cfg;
extern LevelState lev;
extern TransformState trf;

// The loader draws the style "СЕТКА" as isolines of a field no level crosses
// (grdOn 1); until the data are loaded again, that picture is the grid alone.
bool GridOnlyDrawn();
// Names such a picture's style "СЕТКА" again, as the files and the loader
// know it.
void RestoreGridStyle();

// Settings, levels and transform back to the values at program start (tests
// use this).
void ResetProgramState();

// The values of a new configuration (settings, level table, grid sizes and
// descriptions); BGIdir is the program's directory with its trailing
// separator.
void SetDefaults(std::string_view BGIdir);

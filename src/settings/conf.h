// The settings at program start, the configuration file config.zrk beside
// the program and the check for the graphics driver files.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "dos/dos.h"
#include "model/state.h"

// The folder of config.zrk (BGIdir, or the user's folder when the program's
// cannot be written) and "\config.zrk", joined as they stand.
std::string ConfPath();

// The largest byte size of config.zrk, generously: its eight lines of up
// to 1024 bytes each. A larger one is refused unread, as a missing one.
inline constexpr std::size_t kConfBytesMax = 8 * std::size_t{1024};

// Reads config.zrk once at start-up. A missing file shows warning 1 and
// keeps the defaults (ConfigExist false); a read error is a run-time failure.
// Marks the settings as read (SettingsRead), so that a shut-down saves them.
void ReadConf();
// The settings of an open config.zrk into c: its title line skipped, then
// directory, driver, scale (0 as the default, StretchSetting), style, grid,
// frame and output medium, each without its comment, trimmed and upper-cased
// (style "СЕТКА" turns the grid on). 0, or the code of a malformed scale (106), after which c holds what
// was read before it.
int ReadConfSettings(dos::TextFile& f, SettingsState& c);

// Writes config.zrk (eight CR LF lines); a failure to create or write it is
// a run-time failure. Does nothing before config.zrk was read
// (SettingsRead) or when it ran once already (ConfSaveTried, set before the
// file is created), so the shut-down after its failure ends in order. Then
// the main screen's colours.
void SaveConf();

// The eight lines of config.zrk as SaveConf writes them (without line ends).
// Turns Stl "ИЗОЛИНИИ" with grdOn 1 into "СЕТКА" first.
std::array<std::string, 8> ConfLines();
// The same for the settings c, as they stand.
std::array<std::string, 8> ConfLines(const SettingsState& c);

// The data directory that config.zrk gives back for dir: the line written
// as SaveConf writes it and read as ReadConf reads it (a line end, a code 26
// or a "{" cuts it, it is trimmed, upper-cased and kept to 255 characters).
std::string ConfDirAsRead(std::string_view dir);

// Rewrites the config.zrk at path (host bytes) with the data directory dir
// and its other settings as they were read; 0 or the DOS code of the read
// or the write.
int SetConfDataDir(const std::string& path, std::string_view dir);

// A setting from the characters of its line: comment cut off, trimmed and
// upper-cased.
std::string SettingText(std::string_view line);

// The vertical stretch read from config.zrk or a PCT file: a 0 (also a
// missing or unreadable number) flattens every picture and fails the
// placement, so it reads as the stretch of a new configuration.
Real StretchSetting(Real read);

// A value followed by its comment, as the settings files hold it.
std::string ValueLine(std::string_view value, std::string_view comment);

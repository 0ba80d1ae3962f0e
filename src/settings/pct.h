// The picture-parameter (PCT) file: the whole picture task, written on
// request and read back from the menu "Файлы".
#pragma once

#include <string>
#include <string_view>

#include "dos/dos.h"
#include "model/state.h"
#include "text_toolkit/menu.h"

// Asks for a name below the main-menu item at `at` and writes <name>.PCT
// into dir; warning 16 instead while no picture was built (pctOn 0). Then
// the main screen's colours; returns the main-menu item to make current: 5,
// "Построить".
Byte SavePCT(AnchorType at, Byte pctOn);

// Writes the PCT file at the DOS path (Stl "ИЗОЛИНИИ" with grdOn 1 is turned
// into "СЕТКА" first); a failure to create or write it is a run-time failure.
void WritePCT(std::string_view path);

// dir + "\" + name, or the name alone when dir is "".
std::string PCTPath(std::string_view name);

// The largest byte size of a PCT file, generously: its 18 lines and 100
// levels, each of up to 1024 bytes. A larger one is refused unread.
inline constexpr std::size_t kPCTBytesMax = (18 + 100) * std::size_t{1024};

// Reads dir + "\" + PCTfile into the settings (error 14 when it cannot be
// opened), then tests the files it names; SavePos := "ДА" when they pass.
// With task_dir (a task named on the command line, host bytes) a relative
// data directory of the file is taken from the task's folder.
void ReadPCT(std::string_view task_dir = {});

// The data directory dir of a task in the folder task_dir: dir itself when
// it is absolute ("\DATA", "C:\DATA", "C:DATA"), else task_dir joined with it.
std::string TaskDataDir(std::string_view task_dir, std::string_view dir);

// The task of an open PCT file into c, l and t: its title line skipped, the
// 17 values in their order and, when the level table was edited by hand, its
// nISO levels. 0, or the code of the first malformed number, after which
// every later value reads as "" or 0 (the stretch 0 as its default,
// StretchSetting). A count of levels outside 0..100 for
// an edited table is a range failure.
int ReadPCTSettings(dos::TextFile& f, SettingsState& c, LevelState& l, TransformState& t);

// Whether the PCT file at the DOS path reads whole and sound, touching no
// setting: "" when it does, else what is wrong (in English). Sound: no
// malformed number or value out of range, no value past the file's end, a
// driver of the table, a stretch from 0 to 1000, and a style, grid, output
// and level-section word the program writes.
std::string CheckPCTFile(std::string_view path);

// One run of a reader of outside input on the bytes of a fuzzed file, shared
// by the libFuzzer targets and the regression tests that replay inputs.
// Every run starts the program state afresh. The files live in a scratch
// directory made once per process: each run rewrites the input's file, the
// fixed files beside it are written once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fuzz {

// How a run ended: the reader returned, or the run-time failure or the end
// of the program that an input may legitimately cause.
struct Outcome {
  enum Kind { kReturned, kRunError, kProgramExit } kind = kReturned;
  int code = 0;                      // failure or exit code
  int boxes = 0;                     // message boxes answered
  std::vector<std::string> screens;  // the text screen at each box (UTF-8), when kept
};

// The outcome of the last run.
const Outcome& Last();
// Keep the screen of every message box (the tests look at the messages).
void KeepScreens(bool on);

// The grid checks and the loader. data[0] is the mode, the rest the XY file,
// optionally followed by the line "%%F2D\n" and the F2D file:
//   mode bits 0-1: style (0, 3 isolines, 1 tone picture, 2 grid only)
//   mode bit 2:    without a marker, the F2D file derived from the XY
//                  records is of type 2 (else 1)
//   mode bit 3:    a hand-edited level table of three levels
// The result of Done (0 or 1) is Last().code when the loader returned.
void GridInput(const std::uint8_t* data, std::size_t size);

// The grid as GridInput loads it, then the picture drawn when it loaded:
//   mode bits 0-3: as GridInput
//   mode bit 4:    the grid drawn over the isolines
//   mode bit 5:    a level marked after the picture (isolines)
//   mode bits 6-7: the driver: EGA, VGA, SVGALO, SVGAHI
// Last().code: 0 when the loader refused, 1 when the graphics mode did not
// open, 2 when the picture was drawn.
void DrawInput(const std::uint8_t* data, std::size_t size);

// The picture of DrawInput written as zerk render writes its outputs. data[0]
// chooses the output, the rest is DrawInput's input:
//   bits 0-2: the kind (modulo 5): SVG, GeoJSON, CSV, PNG, BMP
//   bit 3:    the SVG's legend
//   bits 4-5: the PNG's pixel scale less 1
//   bits 6-7: the colours (modulo 3): the screen's, black on white, white
//             on black
// Last().code as DrawInput's, 3 when the output was written.
void RenderInput(const std::uint8_t* data, std::size_t size);

// One run of the grid files of data (layout as GridInput) in the reader
// directory named home, whose fixed files put_fixed writes once; load runs
// after the style, files and levels of the mode are set.
void LoadInput(const std::string& home, void (*put_fixed)(const std::string& dir), const std::uint8_t* data,
               std::size_t size, const std::function<int()>& load);

// The loader as the main menu's build command runs it.
bool Build();

// config.zrk read at start-up; no bytes at all stand for a missing file.
void ConfInput(const std::uint8_t* data, std::size_t size);

// A PCT file read beside a small valid grid (G.XY, G.F2D naming it, C.F2D of
// cell values) and a few faulty ones (BIG.XY, BAD.XY, OTHER.F2D, BAD.F2D).
// "$DATA" in the input stands for the data directory's path. When the file
// passes (SavePos "ДА") the loader builds from what it read. Last().code is
// 0 when the file did not pass, 1 when the loader refused, 2 when it built.
void PctInput(const std::uint8_t* data, std::size_t size);

// The pure readers on the bytes, each on its own records: the XY header and
// the whole XY file, the F2D header and the whole F2D file (on the grid the
// XY header gave, when it is usable), config.zrk and the PCT file. No file,
// no screen, no keyboard. Last().code counts the readers that returned 0;
// Last().kind is kRunError when the last reader run ended in a failure.
void CoreInput(const std::uint8_t* data, std::size_t size);

// The scratch directory of the process; each reader works in its own
// directory inside it (grid, conf, pct).
const std::string& Scratch();

}  // namespace fuzz

// Batch rendering of a picture task: the PCT file read as the files menu
// reads it, the data loaded, the picture drawn headless and written as a
// BMP (or a PNG of the same pixels). No box, no key, no question.
#pragma once

#include <string>

struct RenderOptions {
  std::string task;               // the PCT file (host path)
  std::string out;                // OUT.bmp or OUT.png (host path)
  std::string home;               // stands for the program's directory
  std::string colours = "bw";     // screen | bw | wb
};

// Reads the options after the word "render"; 0 to go on, -1 after --help,
// 2 with a message on stderr for a bad command line.
int ParseRenderArgs(int argc, char** argv, int first, RenderOptions& o);
// Runs the render; the exit code (0 when the picture was written).
int RenderMain(const RenderOptions& o);

extern const char kRenderUsage[];

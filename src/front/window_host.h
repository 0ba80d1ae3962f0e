// The boundary between zerk and its window module (zerk-sdl.so). The module
// needs no symbol of the executable: the program hands it, when it opens the
// window, the machine to show and the few services of the program it calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/graph.h"
#include "pc/machine.h"

namespace front {

// What the window module may call in the program.
struct WindowHost {
  pc::Machine& (*machine)();          // the screen to show, the key queue to fill
  const pc::FrameBuffer& (*frame)();  // the graphics framebuffer
  void (*display_rgb)(int& width, int& height, std::vector<std::uint8_t>& rgb);
  void (*request_quit)(int signal);  // the window was closed (signal 0)
  void (*throw_if_quit)();           // throws QuitRequested once one was asked for
};

// The window's own settings from the command line.
struct WindowOptions {
  int scale = 0;               // 1-8 fixes the enlargement; 0 takes the largest that fits the display
  bool square_pixels = false;  // EGA's 640x350 as it is, not at the 4:3 of its monitors
};

// The host that serves the program's own machine.
WindowHost ProgramWindowHost();

// The module's one entry: the window, or null with a sentence in error.
using OpenWindowFn = pc::Frontend* (*)(const WindowHost& host, const WindowOptions& options, std::string& error);
inline constexpr char kOpenWindowEntry[] = "zerk_open_window";

}  // namespace front

// What the X server itself says about windows, for the window tests (kept
// apart: Xlib's macros collide with GoogleTest's and the console's names).
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Window;

namespace xprobe {

// The window's top left on the screen and its size, as the server has them.
bool Geometry(SDL_Window* window, int& x, int& y, int& w, int& h);

// What the X server shows of the window, 3 bytes a pixel, rows top down.
bool Capture(SDL_Window* window, int& w, int& h, std::vector<std::uint8_t>& rgb);

// True once a viewable top-level window with the title shows on the display
// of $DISPLAY, waited for up to the given milliseconds.
bool WindowAppears(const char* title, int ms);

}  // namespace xprobe

// What the X server itself says about windows, for the window tests (kept
// apart: Xlib's macros collide with GoogleTest's and the console's names).
#pragma once

struct SDL_Window;

namespace xprobe {

// The window's top left on the screen and its size, as the server has them.
bool Geometry(SDL_Window* window, int& x, int& y, int& w, int& h);

// True once a viewable top-level window with the title shows on the display
// of $DISPLAY, waited for up to the given milliseconds.
bool WindowAppears(const char* title, int ms);

}  // namespace xprobe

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
// (null: $DISPLAY), waited for up to the given milliseconds.
bool WindowAppears(const char* title, int ms, const char* display = nullptr);

// Another client's view of the viewable top-level window with the title (a
// window manager's frame looked into): what it shows, 3 bytes a pixel.
bool CaptureTitled(const char* title, int& w, int& h, std::vector<std::uint8_t>& rgb, const char* display = nullptr);
inline constexpr unsigned long kKeyReturn = 0xff0d;  // XK_Return

// Sends the window a press and release of the key (an X keysym), as another
// client can.
bool SendKeyTitled(const char* title, unsigned long keysym, const char* display = nullptr);
// True once a window manager runs on the display, waited for up to the
// given milliseconds.
bool WindowManagerRuns(const char* display, int ms);
// Destroys the window from outside, as `xdotool windowclose` does.
bool DestroyTitled(const char* title, const char* display = nullptr);

}  // namespace xprobe

/*
 * Asks the X server directly about windows: one query uses the connection SDL holds for its own
 * window, the other opens a connection and polls the root window's children for a title.
 */
#include "x_probe.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstring>

namespace xprobe {

bool Geometry(SDL_Window* window, int& x, int& y, int& w, int& h) {
  SDL_SysWMinfo info;
  // SDL checks the version in the struct, so it must be filled in before the query.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
  Display* d = info.info.x11.display;
  Window win = info.info.x11.window;
  XSync(d, False);
  XWindowAttributes a;
  if (XGetWindowAttributes(d, win, &a) == 0) return false;
  Window child;
  // The attributes give a position relative to the parent, which may be a window manager's frame,
  // so the window's own corner is translated to root coordinates instead.
  if (XTranslateCoordinates(d, win, a.root, 0, 0, &x, &y, &child) == 0) return false;
  w = a.width;
  h = a.height;
  return true;
}

namespace {

bool Shows(Display* d, const char* title) {
  Window root = DefaultRootWindow(d), parent, *children = nullptr;
  unsigned n = 0;
  if (XQueryTree(d, root, &root, &parent, &children, &n) == 0) return false;
  bool found = false;
  for (unsigned k = 0; k < n && !found; ++k) {
    char* name = nullptr;
    XWindowAttributes a;
    if (XFetchName(d, children[k], &name) != 0 && name != nullptr) {
      found = std::strcmp(name, title) == 0 && XGetWindowAttributes(d, children[k], &a) != 0 &&
              a.map_state == IsViewable;
      XFree(name);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

}  // namespace

bool WindowAppears(const char* title, int ms) {
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) return false;
  bool found = Shows(d, title);
  // With ms = 120 this looks again after 50, 100 and 150 ms, so the wait is rounded up.
  for (int waited = 0; !found && waited < ms; waited += 50) {
    usleep(50000);
    found = Shows(d, title);
  }
  XCloseDisplay(d);
  return found;
}

}  // namespace xprobe

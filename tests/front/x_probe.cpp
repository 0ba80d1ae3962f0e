#include "x_probe.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstring>

namespace xprobe {

namespace {

// Turns the X errors of a scope into failed calls instead of Xlib's default
// of ending the program: another client's windows may go between listing
// them and asking about them (BadWindow), and a window partly off the screen
// cannot be read (BadMatch).
class IgnoreXErrors {
 public:
  explicit IgnoreXErrors(Display* d) : d_(d), old_(XSetErrorHandler(Ignore)) {}
  ~IgnoreXErrors() {
    XSync(d_, False);
    XSetErrorHandler(old_);
  }
  IgnoreXErrors(const IgnoreXErrors&) = delete;
  IgnoreXErrors& operator=(const IgnoreXErrors&) = delete;

 private:
  static int Ignore(Display*, XErrorEvent*) { return 0; }
  Display* d_;
  int (*old_)(Display*, XErrorEvent*);
};

bool XWindowOf(SDL_Window* window, Display*& d, Window& win) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
  d = info.info.x11.display;
  win = info.info.x11.window;
  return true;
}

}  // namespace

bool Geometry(SDL_Window* window, int& x, int& y, int& w, int& h) {
  Display* d = nullptr;
  Window win = 0;
  if (!XWindowOf(window, d, win)) return false;
  XSync(d, False);
  XWindowAttributes a;
  if (XGetWindowAttributes(d, win, &a) == 0) return false;
  Window child;
  if (XTranslateCoordinates(d, win, a.root, 0, 0, &x, &y, &child) == 0) return false;
  w = a.width;
  h = a.height;
  return true;
}

bool Capture(SDL_Window* window, int& w, int& h, std::vector<std::uint8_t>& rgb) {
  Display* d = nullptr;
  Window win = 0;
  if (!XWindowOf(window, d, win)) return false;
  IgnoreXErrors ignore(d);
  XWindowAttributes a;
  if (XGetWindowAttributes(d, win, &a) == 0) return false;
  // None (BadMatch) while a part of the window lies off the screen.
  XImage* img =
      XGetImage(d, win, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
  if (img == nullptr) return false;
  w = a.width;
  h = a.height;
  rgb.resize(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned long p = XGetPixel(img, x, y);
      std::uint8_t* o = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
      o[0] = static_cast<std::uint8_t>((p & img->red_mask) >> 16);
      o[1] = static_cast<std::uint8_t>((p & img->green_mask) >> 8);
      o[2] = static_cast<std::uint8_t>(p & img->blue_mask);
    }
  XDestroyImage(img);
  return true;
}

namespace {

bool Shows(Display* d, const char* title) {
  IgnoreXErrors ignore(d);
  Window root = DefaultRootWindow(d), parent, *children = nullptr;
  unsigned n = 0;
  if (XQueryTree(d, root, &root, &parent, &children, &n) == 0) return false;
  bool found = false;
  for (unsigned k = 0; k < n && !found; ++k) {
    char* name = nullptr;
    XWindowAttributes a;
    if (XFetchName(d, children[k], &name) != 0 && name != nullptr) {
      found =
          std::strcmp(name, title) == 0 && XGetWindowAttributes(d, children[k], &a) != 0 && a.map_state == IsViewable;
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
  for (int waited = 0; !found && waited < ms; waited += 50) {
    usleep(50000);
    found = Shows(d, title);
  }
  XCloseDisplay(d);
  return found;
}

}  // namespace xprobe

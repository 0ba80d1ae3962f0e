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

namespace {

// The window's pixels as RGB; false when it cannot be read.
bool ReadWindow(Display* d, Window win, int& w, int& h, std::vector<std::uint8_t>& rgb) {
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

}  // namespace

bool Capture(SDL_Window* window, int& w, int& h, std::vector<std::uint8_t>& rgb) {
  Display* d = nullptr;
  Window win = 0;
  if (!XWindowOf(window, d, win)) return false;
  return ReadWindow(d, win, w, h, rgb);
}

namespace {

// The viewable window with the title among the top-level windows and their
// children (a window manager puts each in a frame of its own); 0 if none.
Window Titled(Display* d, Window parent, const char* title, int depth) {
  Window root = 0, up = 0, *children = nullptr;
  unsigned n = 0;
  if (XQueryTree(d, parent, &root, &up, &children, &n) == 0) return 0;
  Window found = 0;
  for (unsigned k = 0; k < n && found == 0; ++k) {
    char* name = nullptr;
    XWindowAttributes a;
    if (XFetchName(d, children[k], &name) != 0 && name != nullptr) {
      if (std::strcmp(name, title) == 0 && XGetWindowAttributes(d, children[k], &a) != 0 && a.map_state == IsViewable)
        found = children[k];
      XFree(name);
    }
    if (found == 0 && depth > 0) found = Titled(d, children[k], title, depth - 1);
  }
  if (children != nullptr) XFree(children);
  return found;
}

Window Find(Display* d, const char* title) {
  IgnoreXErrors ignore(d);
  return Titled(d, DefaultRootWindow(d), title, 1);
}

// A connection of the test's own for one question.
class Connection {
 public:
  explicit Connection(const char* display) : d_(XOpenDisplay(display)) {}
  ~Connection() {
    if (d_ != nullptr) XCloseDisplay(d_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Display* get() const { return d_; }

 private:
  Display* d_;
};

}  // namespace

bool WindowAppears(const char* title, int ms, const char* display) {
  Connection c(display);
  if (c.get() == nullptr) return false;
  bool found = Find(c.get(), title) != 0;
  for (int waited = 0; !found && waited < ms; waited += 50) {
    usleep(50000);
    found = Find(c.get(), title) != 0;
  }
  return found;
}

bool CaptureTitled(const char* title, int& w, int& h, std::vector<std::uint8_t>& rgb, const char* display) {
  Connection c(display);
  if (c.get() == nullptr) return false;
  Window win = Find(c.get(), title);
  return win != 0 && ReadWindow(c.get(), win, w, h, rgb);
}

bool SendKeyTitled(const char* title, unsigned long keysym, const char* display) {
  Connection c(display);
  Display* d = c.get();
  if (d == nullptr) return false;
  Window win = Find(d, title);
  if (win == 0) return false;
  IgnoreXErrors ignore(d);
  for (int type : {KeyPress, KeyRelease}) {
    XEvent ev{};
    ev.xkey.type = type;
    ev.xkey.display = d;
    ev.xkey.window = win;
    ev.xkey.root = DefaultRootWindow(d);
    ev.xkey.keycode = XKeysymToKeycode(d, keysym);
    ev.xkey.same_screen = True;
    ev.xkey.time = CurrentTime;
    if (XSendEvent(d, win, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &ev) == 0) return false;
  }
  return true;
}

namespace {

bool failed = false;
int NoteFailure(Display*, XErrorEvent*) {
  failed = true;
  return 0;
}

}  // namespace

bool WindowManagerRuns(const char* display, int ms) {
  Connection c(display);
  Display* d = c.get();
  if (d == nullptr) return false;
  for (int waited = 0;; waited += 50) {
    // Only one client may redirect the root's children: the manager.
    failed = false;
    XSync(d, False);
    auto old = XSetErrorHandler(NoteFailure);
    XSelectInput(d, DefaultRootWindow(d), SubstructureRedirectMask);
    XSync(d, False);
    XSelectInput(d, DefaultRootWindow(d), NoEventMask);
    XSync(d, False);
    XSetErrorHandler(old);
    if (failed) return true;
    if (waited >= ms) return false;
    usleep(50000);
  }
}

bool DestroyTitled(const char* title, const char* display) {
  Connection c(display);
  if (c.get() == nullptr) return false;
  Window win = Find(c.get(), title);
  if (win == 0) return false;
  IgnoreXErrors ignore(c.get());
  XDestroyWindow(c.get(), win);
  return true;
}

}  // namespace xprobe

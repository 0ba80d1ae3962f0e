#include "front/sdl_x11.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

namespace front {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using IOErrorHandler = int (*)(Display*);
using IOErrorExitHandler = void (*)(Display*, void*);

// Written by Xlib's handlers, read by the window between its SDL calls
// (one thread: SDL calls Xlib on the thread that pumps its events).
struct X11WatchState {
  bool lost = false;
  bool gone = false;
  Window window = 0;
  ErrorHandler previous = nullptr;  // the handler SDL had set
  bool in_previous = false;         // SDL's handler may hand the error back
};
X11WatchState xw;

// Both I/O handlers only note the loss. Xlib calls the first, then the
// exit handler, whose default is exit(1); this one returns, and the call
// that met the dead connection returns to SDL, and SDL to the window.
int OnIOError(Display*) {
  xw.lost = true;
  return 0;
}
void OnIOErrorExit(Display*, void*) { xw.lost = true; }

// Requests on a window destroyed meanwhile fail as "bad window" (or "bad
// drawable" for its pictures); once it is gone every error is about it.
int OnXError(Display* d, XErrorEvent* e) {
  if (xw.gone || (e->resourceid == xw.window && (e->error_code == BadWindow || e->error_code == BadDrawable))) {
    xw.gone = true;
    return 0;
  }
  if (xw.previous == nullptr || xw.in_previous) return 0;
  xw.in_previous = true;
  int r = xw.previous(d, e);
  xw.in_previous = false;
  return r;
}

template <typename Fn>
Fn Find(void* lib, const char* name) {
  return reinterpret_cast<Fn>(::dlsym(lib, name));
}

}  // namespace

void WatchX11(SDL_Window* window) {
  ErrorHandler previous = xw.previous;
  xw = X11WatchState{};
  xw.previous = previous;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  // The library SDL opened; asked for by name, as SDL loads it.
  void* x11 = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (x11 == nullptr) return;
  auto set_error = Find<ErrorHandler (*)(ErrorHandler)>(x11, "XSetErrorHandler");
  auto set_io = Find<IOErrorHandler (*)(IOErrorHandler)>(x11, "XSetIOErrorHandler");
  // libX11 1.7 and later; without it a lost connection still ends in exit(1).
  auto set_io_exit = Find<void (*)(Display*, IOErrorExitHandler, void*)>(x11, "XSetIOErrorExitHandler");
  xw.window = info.info.x11.window;
  if (set_error != nullptr) {
    ErrorHandler old = set_error(OnXError);
    if (old != OnXError) xw.previous = old;
  }
  if (set_io != nullptr && set_io_exit != nullptr) {
    set_io(OnIOError);
    set_io_exit(info.info.x11.display, OnIOErrorExit, nullptr);
  }
  // The window's destruction comes as a raw X event only.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool X11Lost() { return xw.lost; }

bool X11Gone() { return xw.gone; }

void X11Notice(const SDL_Event& ev) {
  if (ev.type != SDL_SYSWMEVENT || ev.syswm.msg == nullptr || ev.syswm.msg->subsystem != SDL_SYSWM_X11) return;
  const XEvent& x = ev.syswm.msg->msg.x11.event;
  if (x.type == DestroyNotify && x.xdestroywindow.window == xw.window && xw.window != 0) xw.gone = true;
}

#else

void WatchX11(SDL_Window*) {}
bool X11Lost() { return false; }
bool X11Gone() { return false; }
void X11Notice(const SDL_Event&) {}

#endif

}  // namespace front

// The X connection under the window. Xlib ends the program with exit(1)
// when the connection breaks (the X server ended, a dropped ssh -X) or when
// a request names a window that another client destroyed; the window ends
// the program in order instead: these tell it when.
#pragma once

union SDL_Event;
struct SDL_Window;

namespace front {

// Watches the X connection of the window from now on (nothing happens for a
// window that is not on X). Takes the place of what an earlier window had.
void WatchX11(SDL_Window* window);
// The connection is dead: no SDL or X call may follow, each would wait on it.
bool X11Lost();
// The window was destroyed from outside: SDL would wait for it to unmap.
bool X11Gone();
// Notes the X event (an SDL_SYSWMEVENT) that tells the window was destroyed.
void X11Notice(const SDL_Event& ev);

}  // namespace front

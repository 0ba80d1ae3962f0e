// The interactive front-ends: a window (SDL2) and the terminal (ncursesw).
// The scripted headless front-end is in headless.h.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "pc/machine.h"

namespace front {

struct WindowOptions;

// Builds the front-end of the given kind: "sdl" (a window), "tty" (the
// terminal) or "auto" (the window when $DISPLAY or $WAYLAND_DISPLAY is set,
// SDL was built and a window opens, else the terminal). Null, with a
// sentence in error, when that kind cannot be had. Installs the quit
// signals (see below).
std::unique_ptr<pc::Frontend> CreateInteractive(std::string_view kind, const WindowOptions& window, std::string& error);

// Puts the terminal back as it was found (raw mode off, cursor shown,
// colours reset). Safe to call at any exit, any number of times, also when
// no terminal front-end was made.
void RestoreTerminal();

// --- ending the program from outside --------------------------------------
// Closing the window, or SIGINT, SIGTERM or SIGHUP, asks the program to end.
// The next WaitForKey or PollKeys (and a Tone) then throws QuitRequested
// instead of delivering keys, and keeps doing so on every later call while
// QuitWasRequested() is true. The shell catches it at its top and ends
// through the configuration save of Stop, asking no question: Stop's PCT
// question must be skipped when QuitWasRequested() is true, since it would
// only throw again.
struct QuitRequested {
  int signal = 0;  // the signal number, 0 when the window was closed
};
bool QuitWasRequested();
// Records a quit request (the window's close button; tests).
void RequestQuit(int signal);
// Throws QuitRequested when a quit was requested.
void ThrowIfQuit();
// Clears the request (tests).
void ResetQuit();
// Installs the handlers of SIGINT, SIGTERM and SIGHUP that request a quit,
// and for the signals that end the program at once (a crash, SIGQUIT,
// SIGPIPE, SIGUSR1, SIGALRM, ...) handlers that restore the terminal and
// let the signal end it.
void InstallQuitSignals();

// --- lazy presentation ------------------------------------------------------
// A front-end shows the screen whenever the program waits for a key: what it
// drew for the last key is then finished. While the program is busy it shows
// the screen at most once per interval, counted from the last present or from
// the end of the last wait, whichever came later: the time the user took to
// press the key is not drawing time, so a redraw that is quicker than the
// interval is shown once, finished, never cleared and half drawn.
class PresentClock {
 public:
  using Clock = std::chrono::steady_clock;
  using Now = std::function<Clock::time_point()>;
  explicit PresentClock(std::chrono::milliseconds interval, Now now = Clock::now)
      : interval_(interval), now_(std::move(now)), last_(now_()) {}
  // True when a present is due now; the caller then presents and calls Presented.
  bool Due() const { return now_() - last_ >= interval_; }
  void Presented() { last_ = now_(); }
  // A wait (for keys, or a tone's duration) has ended: the program's work
  // starts now.
  void Resumed() { last_ = now_(); }
  void SetInterval(std::chrono::milliseconds interval) { interval_ = interval; }

 private:
  std::chrono::milliseconds interval_;
  Now now_;
  Clock::time_point last_;
};

// About 60 presents a second.
inline constexpr std::chrono::milliseconds kPresentInterval{16};

}  // namespace front

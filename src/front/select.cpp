// Choosing the interactive front-end, the quit request and the terminal's
// restoration at every exit.
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <vector>

#include "front/front.h"
#include "front/window_host.h"
#include "pc/png_shot.h"
#ifdef ZERK_HAVE_SDL
#include <dlfcn.h>
#include <limits.h>
#endif
#ifdef ZERK_HAVE_TTY
#include "core/state_reset.h"
#include "front/tty.h"
#endif

namespace front {

namespace {

// Written by signal handlers, hence plain sig_atomic_t.
volatile std::sig_atomic_t g_quit_signal = -1;  // -1: no request
volatile std::sig_atomic_t g_signal_count = 0;

void OnQuitSignal(int sig) {
  g_quit_signal = sig;
  // A program that never looks at the keyboard again is ended by the third.
  g_signal_count = g_signal_count + 1;
  if (g_signal_count >= 3) {
#ifdef ZERK_HAVE_TTY
    TtyEmergencyRestore();
#endif
    _exit(128 + sig);
  }
}

// A crash still leaves the terminal usable, then dies as it would have.
void OnFatalSignal(int sig) {
#ifdef ZERK_HAVE_TTY
  TtyEmergencyRestore();
#endif
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

bool HaveDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x != nullptr && *x != 0) || (w != nullptr && *w != 0);
}

#ifdef ZERK_HAVE_SDL
// Where the window module lies: beside the executable in the build folder,
// in the library folder of an installed program (ZERK_MODULE_RELDIR from the
// executable's folder). Never under --home, which names the user's folder.
std::vector<std::string> WindowModulePaths() {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string exe = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string("./zerk");
  std::string dir = exe.substr(0, exe.rfind('/') + 1);
  return {dir + "zerk-sdl.so", dir + ZERK_MODULE_RELDIR "/zerk-sdl.so"};
}
#endif

std::unique_ptr<pc::Frontend> MakeSdl(const WindowOptions& options, std::string& error) {
#ifdef ZERK_HAVE_SDL
  // The module stays loaded to the end.
  void* module = nullptr;
  std::string path, why;
  const std::vector<std::string> paths = WindowModulePaths();
  for (const std::string& p : paths) {
    module = ::dlopen(p.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module != nullptr) {
      path = p;
      break;
    }
    // A module that is there but does not load says why (a library missing);
    // one that is nowhere is told by the places looked in.
    const char* e = ::dlerror();
    if (why.empty() && ::access(p.c_str(), F_OK) == 0) why = e != nullptr ? e : p;
  }
  if (module == nullptr) {
    if (why.empty()) why = "there is no " + paths[0] + " nor " + paths[1];
    error = "the window front-end cannot be loaded (" + why + ")";
    return nullptr;
  }
  auto open = reinterpret_cast<OpenWindowFn>(::dlsym(module, kOpenWindowEntry));
  if (open == nullptr) {
    error = "the window front-end " + path + " is not this program's";
    return nullptr;
  }
  return std::unique_ptr<pc::Frontend>(open(ProgramWindowHost(), options, error));
#else
  (void)options;
  error = "this build has no window front-end (SDL2 was not found when it was built)";
  return nullptr;
#endif
}

std::unique_ptr<pc::Frontend> MakeTty(std::string& error) {
#ifdef ZERK_HAVE_TTY
  return CreateTty(error);
#else
  error = "this build has no terminal front-end (ncursesw was not found when it was built)";
  return nullptr;
#endif
}

}  // namespace

bool QuitWasRequested() { return g_quit_signal >= 0; }

void RequestQuit(int signal) { g_quit_signal = signal; }

void ThrowIfQuit() {
  if (g_quit_signal >= 0) throw QuitRequested{g_quit_signal};
}

void ResetQuit() {
  g_quit_signal = -1;
  g_signal_count = 0;
}

void InstallQuitSignals() {
  struct sigaction sa {};
  sa.sa_handler = OnQuitSignal;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &sa, nullptr);
  struct sigaction fatal {};
  fatal.sa_handler = OnFatalSignal;
  sigemptyset(&fatal.sa_mask);
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(sig, &fatal, nullptr);
  // Every other signal that ends a process by default gives the terminal
  // back first; one ignored by whoever started the program stays ignored.
  auto ending = [&fatal](int sig) {
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler != SIG_IGN) sigaction(sig, &fatal, nullptr);
  };
  for (int sig : {SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGSYS, SIGTRAP,
                  SIGIO, SIGPWR, SIGSTKFLT})
    ending(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) ending(sig);
}

WindowHost ProgramWindowHost() { return {pc::M, pc::Frame, pc::DisplayRgb, RequestQuit, ThrowIfQuit}; }

std::unique_ptr<pc::Frontend> CreateInteractive(std::string_view kind, const WindowOptions& window,
                                                std::string& error) {
  // A signal while the front-end opens already asks the program to end.
  InstallQuitSignals();
  std::unique_ptr<pc::Frontend> fe;
  if (kind == "sdl") {
    fe = MakeSdl(window, error);
  } else if (kind == "tty") {
    fe = MakeTty(error);
  } else if (kind == "auto") {
    std::string sdl_error;
    if (HaveDisplay()) fe = MakeSdl(window, sdl_error);
    if (!fe) fe = MakeTty(error);
    if (!fe && !sdl_error.empty()) error = sdl_error + "; " + error;
  } else {
    error = "unknown front-end \"" + std::string(kind) + "\" (auto, sdl or tty)";
  }
  if (fe) {
    static bool at_exit_set = false;
    if (!at_exit_set) std::atexit(RestoreTerminal);
    at_exit_set = true;
  }
  return fe;
}

void RestoreTerminal() {
#ifdef ZERK_HAVE_TTY
  TtyRestore();
#endif
}

namespace {
[[maybe_unused]] const bool kStateReset = rt::RegisterStateReset(rt::kRankFront, ResetQuit);
}  // namespace

}  // namespace front

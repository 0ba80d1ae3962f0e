// Choosing the interactive front-end, the quit request and the terminal's
// restoration at every exit.
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "platform/front/front.h"
#ifdef ZERK_HAVE_SDL
#include <dlfcn.h>
#include <limits.h>
#endif
#ifdef ZERK_HAVE_TTY
#include "platform/front/tty.h"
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
// The window module: beside the executable in the build folder, in lib/zerk
// of an installed program (bin/zerk). Never in --home, the user's folder.
std::string WindowModulePath() {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string exe = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string("./zerk");
  std::string dir = exe.substr(0, exe.rfind('/') + 1);
  std::string beside = dir + "zerk-sdl.so";
  return ::access(beside.c_str(), F_OK) == 0 ? beside : dir + "../lib/zerk/zerk-sdl.so";
}
#endif

std::unique_ptr<pc::Frontend> MakeSdl(std::string& error) {
#ifdef ZERK_HAVE_SDL
  // It stays loaded to the end.
  std::string path = WindowModulePath();
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* why = ::dlerror();
    error = "the window front-end cannot be loaded (" + std::string(why ? why : path) + ")";
    return nullptr;
  }
  using CreateFn = pc::Frontend* (*)(std::string*);
  auto create = reinterpret_cast<CreateFn>(::dlsym(module, "zerk_create_sdl_frontend"));
  if (create == nullptr) {
    error = "the window front-end " + path + " is not this program's";
    return nullptr;
  }
  return std::unique_ptr<pc::Frontend>(create(&error));
#else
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
}

std::unique_ptr<pc::Frontend> CreateInteractive(std::string_view kind, std::string& error) {
  std::unique_ptr<pc::Frontend> fe;
  if (kind == "sdl") {
    fe = MakeSdl(error);
  } else if (kind == "tty") {
    fe = MakeTty(error);
  } else if (kind == "auto") {
    std::string sdl_error;
    if (HaveDisplay()) fe = MakeSdl(sdl_error);
    if (!fe) fe = MakeTty(error);
    if (!fe && !sdl_error.empty()) error = sdl_error + "; " + error;
  } else {
    error = "unknown front-end \"" + std::string(kind) + "\" (auto, sdl or tty)";
  }
  if (fe) {
    InstallQuitSignals();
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

}  // namespace front

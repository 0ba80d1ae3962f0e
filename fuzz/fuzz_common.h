// What the reader targets share: a front-end that answers every message box
// with Enter, a scratch directory kept for the whole process, and the reset
// of all program state before each input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "TxtScr/txtscr.h"
#include "grid/grid.h"
#include "platform/machine.h"
#include "platform/rt.h"
#include "settings/conf.h"
#include "settings/state.h"

namespace fuzz {

// Answers each wait for a key with Enter. A reader that keeps asking far
// beyond the few boxes one input can explain ends like a used-up script.
class EnterFrontend : public pc::Frontend {
 public:
  static constexpr int kMaxWaits = 32;
  int waits = 0;
  void WaitForKey() override {
    if (++waits > kMaxWaits) throw ProgramExit{3};
    pc::M().kbd.queue.push_back({13, 0x1C});
  }
  void PollKeys() override {}
  void Tone(int, int) override {}
  void ModeChanged() override {}
};

inline EnterFrontend*& FrontPtr() {
  static EnterFrontend* fe = nullptr;
  return fe;
}

// The front-end of the process, installed on first use.
inline EnterFrontend& Front() {
  if (FrontPtr() == nullptr) {
    auto fe = std::make_unique<EnterFrontend>();
    FrontPtr() = fe.get();
    pc::SetFrontend(std::move(fe));
  }
  return *FrontPtr();
}

inline std::string& ScratchPath() {
  static std::string path;
  return path;
}

inline void RemoveScratch() {
  std::error_code ec;
  if (!ScratchPath().empty()) std::filesystem::remove_all(ScratchPath(), ec);
}

// One directory per process, made on first use and removed at exit; the
// inputs rewrite its files instead of making new ones.
inline const std::string& Scratch() {
  if (ScratchPath().empty()) {
    char tmpl[] = "/tmp/zerk-fuzz-XXXXXX";
    if (mkdtemp(tmpl) == nullptr) std::abort();
    ScratchPath() = tmpl;
    std::atexit(RemoveScratch);
  }
  return ScratchPath();
}

inline void Put(const std::string& dir, const std::string& name, std::string_view bytes) {
  std::ofstream(dir + "/" + name, std::ios::binary | std::ios::trunc).write(bytes.data(),
                                                                            static_cast<std::streamsize>(bytes.size()));
}

// Dummy driver files, so that the driver check of the loader passes.
inline void PutDrivers(const std::string& dir) {
  for (const char* n : {"egavga.bgi", "vesa16.bgi", "svga256.bgi"}) Put(dir, n, "BGI");
}

// Program start for one input: a fresh machine, text toolkit, settings and
// grid arrays; home is the program's directory and the data directory.
inline void Start(const std::string& home) {
  pc::ResetMachine();
  Front().waits = 0;
  ResetTxtScr();
  InitTxtScr();
  ResetProgramState();
  ResetGrid();
  AllocGrid();
  SetDefaults(home + "/");
  cfg.dir = home;
  // The main menu's item places, as the main screen lays them out.
  const Byte x1[] = {3, 17, 31, 38, 51, 62};
  for (int i = 1; i <= 6; ++i) {
    mnu00.x1[i] = x1[i - 1];
    mnu00.y1[i] = 1;
  }
}

// ZERK_FUZZ_TRACE=1 reports each input's outcome on stderr, to check by
// hand which paths the seeds reach.
inline void Trace(const char* what, long value) {
  static const bool on = std::getenv("ZERK_FUZZ_TRACE") != nullptr;
  if (on) std::fprintf(stderr, "[fuzz] %s %ld (boxes %d)\n", what, value, Front().waits);
}

inline void Finish() { FreeGrid(); }

// Runs one reader; a run-time failure and the end of the program are the
// outcomes any input may have. Everything else escapes to the fuzzer.
template <typename Fn>
int Run(const std::string& home, Fn fn) {
  Start(home);
  try {
    fn();
  } catch (const RunError& e) {
    Trace("run-time failure", e.code);
  } catch (const ProgramExit& e) {
    Trace("program exit", e.code);
  }
  Finish();
  return 0;
}

}  // namespace fuzz

// The scripted headless front-end: keys come from a script, screens and
// events are written to files. No window and no terminal are touched.
#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "front/front.h"
#include "pc/machine.h"

namespace front {

// One entry of a key script.
struct ScriptEntry {
  enum Kind { kKey, kTypeahead, kText, kAttr, kShot, kGraphText } kind = kKey;
  pc::KeyStroke key;
  std::string file;  // for the dump commands
};

// Parses a whole script; false with a message naming the bad line.
bool ParseScript(const std::string& text, std::vector<ScriptEntry>& out, std::string& error);
// Parses one key name ("Enter", "F3", "Alt+2", "x", "Ж"); false when unknown.
bool ParseKeyName(const std::string& name, pc::KeyStroke& stroke);

class HeadlessFrontend : public pc::Frontend {
 public:
  // trace_path empty: no trace.
  HeadlessFrontend(std::vector<ScriptEntry> script, const std::string& trace_path);
  ~HeadlessFrontend() override;
  void WaitForKey() override;
  void PollKeys() override;
  void Tone(int hz, int ms) override;
  void ModeChanged() override;
  // Why the trace file could not be opened ("" when it was, or none asked).
  const std::string& TraceError() const { return trace_error_; }
  // Writes "exit CODE" to the trace.
  void TraceExit(int code);
  // At the end of the program: the screens asked for after the last key that
  // was read show the final screen.
  void FlushDumps();
  void Touched() override { touched_ = true; }

  // Shows the screen as the interactive front-ends pace it, in virtual time
  // (for the tests of that pacing): the user takes think_ms to press each
  // key the program waits for, poll_ms passes between the program's keyboard
  // tests (how slowly it draws) and a tone lasts its duration. Every present
  // calls show.
  void Pace(std::function<void()> show, int think_ms, int poll_ms);

 private:
  void Present();
  void Trace(const std::string& line);
  void Dump(const ScriptEntry& e);
  std::vector<ScriptEntry> script_;
  std::size_t next_ = 0;
  std::FILE* trace_ = nullptr;
  std::string trace_error_;
  // Pacing (off while show_ is empty).
  std::function<void()> show_;
  std::chrono::milliseconds think_{0}, poll_{0};
  PresentClock::Clock::time_point now_{};
  PresentClock clock_{kPresentInterval, [this] { return now_; }};
  bool touched_ = true;
};

}  // namespace front

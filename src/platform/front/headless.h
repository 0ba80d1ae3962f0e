// The scripted headless front-end: keys come from a script, screens and
// events are written to files. No window and no terminal are touched.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace front {

// One entry of a key script.
struct ScriptEntry {
  enum Kind { kKey, kTypeahead, kText, kAttr, kShot } kind = kKey;
  pc::KeyStroke key;
  std::string file;  // for the dump commands
};

// Parses a whole script; false with a message naming the bad line.
bool ParseScript(const std::string& text, std::vector<ScriptEntry>& out, std::string& error);
// Parses one key name ("Enter", "F3", "Alt+2", "x", "Ж"); false when unknown.
bool ParseKeyName(const std::string& name, pc::KeyStroke& key);

class HeadlessFrontend : public pc::Frontend {
 public:
  // trace_path empty: no trace.
  HeadlessFrontend(std::vector<ScriptEntry> script, const std::string& trace_path);
  ~HeadlessFrontend() override;
  void WaitForKey() override;
  void PollKeys() override;
  void Tone(int hz, int ms) override;
  void ModeChanged() override;
  // Writes "exit CODE" to the trace.
  void TraceExit(int code);
  // At the end of the program: the screens asked for after the last key that
  // was read show the final screen.
  void FlushDumps();

 private:
  void Trace(const std::string& line);
  void Dump(const ScriptEntry& e);
  std::vector<ScriptEntry> script_;
  std::size_t next_ = 0;
  std::FILE* trace_ = nullptr;
};

}  // namespace front

/*
 * Plays a written script to the program in place of a user at a keyboard. ParseScript turns the
 * text into a list of entries, and the front-end walks it once with next_, which only moves
 * forward. A wait for a key runs the dumps it meets and then queues one key; a keyboard poll takes
 * an entry only when a typeahead is next. FlushDumps, called at the end of the program, writes the
 * screens that follow the last key read. Time is virtual: now_ grows by fixed amounts on waits,
 * polls and tones, so pacing does not depend on the real clock.
 */
#include "front/headless.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/cp866.h"
#include "dos/whole_file.h"
#include "pc/graph.h"
#include "pc/keys.h"
#include "pc/png_shot.h"

namespace front {

namespace {

using key::ExtendedKey;

struct NamedKey {
  const char* name;
  pc::KeyStroke stroke;
};

// Names are matched exactly, case included. ParseScript splits key names at blanks, so the blank
// key can be given only by its name here.
const NamedKey kNamedKeys[] = {
    {"Enter", key::kEnterStroke},         {"Esc", key::kEscStroke},
    {"Backspace", key::kBackspaceStroke}, {"Tab", key::kTabStroke},
    {"Space", key::kSpaceStroke},         {"Up", ExtendedKey(key::kUp)},
    {"Down", ExtendedKey(key::kDown)},    {"Left", ExtendedKey(key::kLeft)},
    {"Right", ExtendedKey(key::kRight)},  {"Home", ExtendedKey(key::kHome)},
    {"End", ExtendedKey(key::kEnd)},      {"PgUp", ExtendedKey(key::kPgUp)},
    {"PgDn", ExtendedKey(key::kPgDn)},    {"Ins", ExtendedKey(key::kIns)},
    {"Del", ExtendedKey(key::kDel)},      {"Ctrl+Y", key::kCtrlYStroke},
    {"Ctrl+Z", key::kCtrlZStroke},        {"Ctrl+Enter", key::kCtrlEnterStroke},
    {"Shift+Ins", key::kShiftInsStroke},
};

// A text of blanks alone gives an empty string; without that check substr would throw for a start
// past the end.
std::string Trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  std::size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// The characters the graphics screen shows, a line for each run of cells
// side by side: the pixel of its first cell and the text ("X Y TEXT").
std::string GraphTextsUtf8() {
  std::string out;
  const pc::ScreenChar* last = nullptr;
  for (const pc::ScreenChar& c : pc::ScreenTexts()) {
    // Cells are 8 pixels wide, so a run goes on only while y stays and x grows by exactly 8. Cells
    // at x 16, 24 and 40 in one row give two lines, starting at 16 and 40.
    if (last == nullptr || c.y != last->y || c.x != last->x + 8) {
      if (last != nullptr) out += '\n';
      out += std::to_string(c.x) + " " + std::to_string(c.y) + " ";
    }
    cp866::AppendUtf8(out, c.code);
    last = &c;
  }
  // Closes the last run; a screen without characters gives an empty text, not a blank line.
  if (last != nullptr) out += '\n';
  return out;
}

}  // namespace

// Tries the table, then F1 to F10, then Alt+1 to Alt+9, then a single character. stroke is written
// only when the result is true.
bool ParseKeyName(const std::string& name, pc::KeyStroke& stroke) {
  for (const auto& k : kNamedKeys)
    if (name == k.name) {
      stroke = k.stroke;
      return true;
    }
  if (name.size() >= 2 && name[0] == 'F') {
    int n = std::atoi(name.c_str() + 1);
    // atoi stops at the first non-digit, so the number is written back and compared: "F3" passes,
    // while "F03" and "F3x" do not. A lone "F" is too short for this branch and is typed as a
    // letter.
    if (n >= 1 && n <= 10 && name == std::string("F") + std::to_string(n)) {
      stroke = ExtendedKey(key::F(n));
      return true;
    }
  }
  if (name.size() == 5 && name.compare(0, 4, "Alt+") == 0 && name[4] >= '1' && name[4] <= '9') {
    stroke = ExtendedKey(key::Alt(name[4] - '0'));
    return true;
  }
  std::string b = cp866::FromUtf8(name);
  // A "?" counts only if the name itself is "?", so another character converted to "?" is reported
  // as unknown.
  if (b.size() == 1 && (b != "?" || name == "?")) {
    stroke = key::Typed(static_cast<std::uint8_t>(b[0]));
    return true;
  }
  return false;
}

// Entries are appended to out as they are read; after a false result those from before the bad
// spot are still in it.
bool ParseScript(const std::string& text, std::vector<ScriptEntry>& out, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int line_no = 0;
  while (std::getline(in, line)) {
    // Blank lines and # lines count too, so the number in a message is the line's place in the
    // text.
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string t = Trim(line);
    if (t.empty() || t[0] == '#') continue;
    std::size_t sp = t.find_first_of(" \t");
    std::string cmd = t.substr(0, sp);
    std::string rest = sp == std::string::npos ? "" : Trim(t.substr(sp));
    auto bad = [&](const std::string& why) {
      error = "line " + std::to_string(line_no) + ": " + why;
      return false;
    };
    if (cmd == "key" || cmd == "typeahead") {
      std::istringstream names(rest);
      std::string n;
      int count = 0;
      while (names >> n) {
        ScriptEntry e;
        e.kind = cmd == "key" ? ScriptEntry::kKey : ScriptEntry::kTypeahead;
        if (!ParseKeyName(n, e.key)) return bad("unknown key \"" + n + "\"");
        out.push_back(e);
        ++count;
      }
      if (count == 0) return bad("no key named");
      if (cmd == "typeahead" && count != 1) return bad("typeahead takes one key");
    } else if (cmd == "type") {
      // The rest of the line after one blank, exactly as written.
      std::size_t start = line.find("type") + 5;
      std::string typed = start <= line.size() ? cp866::FromUtf8(line.substr(start)) : std::string();
      for (unsigned char c : typed) {
        ScriptEntry e;
        // The kind stays at its default, kKey, so each typed character answers one wait of its
        // own.
        e.key = key::Typed(c);
        out.push_back(e);
      }
    } else if (cmd == "text" || cmd == "attr" || cmd == "shot" || cmd == "gtext") {
      if (rest.empty()) return bad(cmd + " needs a file name");
      ScriptEntry e;
      e.kind = cmd == "text"   ? ScriptEntry::kText
               : cmd == "attr" ? ScriptEntry::kAttr
               : cmd == "shot" ? ScriptEntry::kShot
                               : ScriptEntry::kGraphText;
      e.file = rest;
      out.push_back(e);
    } else {
      return bad("unknown command \"" + cmd + "\"");
    }
  }
  return true;
}

HeadlessFrontend::HeadlessFrontend(std::vector<ScriptEntry> script, const std::string& trace_path)
    : script_(std::move(script)) {
  if (trace_path.empty()) return;
  // Not waiting in the open: a FIFO without a reader is an error, not a hang.
  int fd = ::open(trace_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
  // Blocking mode comes back once the file is open, so that a slow reader of a FIFO makes a write
  // wait instead of failing.
  if (fd >= 0) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    trace_ = ::fdopen(fd, "w");
    if (trace_ == nullptr) ::close(fd);
  }
  if (trace_ == nullptr) trace_error_ = std::strerror(errno);
}

HeadlessFrontend::~HeadlessFrontend() {
  if (trace_ != nullptr) std::fclose(trace_);
}

// Flushes after every line, so a reader sees an event as it happens and the lines outlive a sudden
// end of the program.
void HeadlessFrontend::Trace(const std::string& line) {
  if (trace_ == nullptr) return;
  std::fputs(line.c_str(), trace_);
  std::fputc('\n', trace_);
  std::fflush(trace_);
}

// The stream's error flag stays set once a write fails, so one test here covers the earlier lines
// too.
void HeadlessFrontend::TraceExit(int code) {
  Trace("exit " + std::to_string(code));
  if (trace_ != nullptr && std::ferror(trace_)) std::fputs("zerk: the trace could not be written whole\n", stderr);
}

// Expects a dump entry: a kind not named here is written as graphics text, so callers must sort
// out the key entries first. A file that cannot be written is reported, and the script goes on.
void HeadlessFrontend::Dump(const ScriptEntry& e) {
  if (e.kind == ScriptEntry::kShot) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    pc::DisplayRgb(w, h, rgb);
    if (!pc::WritePngRgb(e.file, w, h, rgb)) std::fprintf(stderr, "zerk: cannot write %s\n", e.file.c_str());
    return;
  }
  const std::string screen = e.kind == ScriptEntry::kText   ? pc::TextScreenUtf8()
                             : e.kind == ScriptEntry::kAttr ? pc::TextAttrHex()
                                                            : GraphTextsUtf8();
  if (dos::WriteWholeFile(e.file, screen) != 0) std::fprintf(stderr, "zerk: cannot write %s\n", e.file.c_str());
}

void HeadlessFrontend::Pace(std::function<void()> show, int think_ms, int poll_ms) {
  show_ = std::move(show);
  think_ = std::chrono::milliseconds(think_ms);
  poll_ = std::chrono::milliseconds(poll_ms);
}

// The clock is told even when nothing was touched and show_ is skipped. touched_ is cleared before
// the call, so a change made during show_ is kept for the next present.
void HeadlessFrontend::Present() {
  if (!show_) return;
  clock_.Presented();
  if (!touched_) return;
  touched_ = false;
  show_();
}

// Shows the screen before it waits, then hands over a single key. With the entries shot, key a,
// key b, the first call writes the shot and queues a, the second queues b. A typeahead that no
// poll has taken serves as an ordinary key here.
void HeadlessFrontend::WaitForKey() {
  Present();
  while (next_ < script_.size()) {
    const ScriptEntry& e = script_[next_++];
    if (e.kind == ScriptEntry::kKey || e.kind == ScriptEntry::kTypeahead) {
      pc::M().kbd.queue.push_back(e.key);
      now_ += think_;
      clock_.Resumed();
      return;
    }
    Dump(e);
  }
  // With the script at its end no key can come, so the program is ended with code 3 instead of
  // waiting forever.
  std::fputs("zerk: the script is used up while the program waits for a key\n", stderr);
  throw ProgramExit{3};
}

// Stops at the first key entry, so dumps behind a key that was not read are left out.
void HeadlessFrontend::FlushDumps() {
  while (next_ < script_.size() && script_[next_].kind != ScriptEntry::kKey &&
         script_[next_].kind != ScriptEntry::kTypeahead)
    Dump(script_[next_++]);
}

// Takes at most one typeahead a call. A dump in front of it holds it back: polls leave both alone
// until the next wait writes the dump and queues the key.
void HeadlessFrontend::PollKeys() {
  now_ += poll_;
  if (clock_.Due()) Present();
  if (next_ < script_.size() && script_[next_].kind == ScriptEntry::kTypeahead)
    pc::M().kbd.queue.push_back(script_[next_++].key);
}

// Presents before the time is added, so the screen drawn so far is visible while the tone lasts. A
// frequency of 0 is not traced but still takes its time.
void HeadlessFrontend::Tone(int hz, int ms) {
  if (hz > 0) Trace("beep " + std::to_string(hz) + " " + std::to_string(ms));
  if (clock_.Due()) Present();
  now_ += std::chrono::milliseconds(ms);
  clock_.Resumed();
}

void HeadlessFrontend::ModeChanged() {
  touched_ = true;
  if (pc::M().mode == pc::DisplayMode::kText) {
    Trace("mode text");
  } else {
    const pc::FrameBuffer& fb = pc::Frame();
    Trace("mode graphics " + std::to_string(fb.width) + "x" + std::to_string(fb.height) + " " +
          std::to_string(fb.colours));
  }
}

}  // namespace front

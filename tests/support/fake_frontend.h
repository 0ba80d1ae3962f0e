// The front-end of the unit tests: each wait for a key is answered with the
// next key of the test's script, and what the program showed and sounded is
// kept for the test to look at.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "pc/keys.h"
#include "pc/machine.h"

// The code under test waited for a key that the test did not give.
struct NoMoreKeys {};
// The code under test kept waiting far beyond its script.
struct RunawayWaits {};

class FakeFrontend : public pc::Frontend {
 public:
  // What a wait does once the script is used up.
  enum class OutOfKeys {
    kExit,     // ends the program (ProgramExit 3): the call under test returns
    kThrow,    // throws NoMoreKeys
    kRunaway,  // throws RunawayWaits
    kEnter,    // answers Enter
  };
  OutOfKeys out_of_keys = OutOfKeys::kExit;
  // More waits than this throw RunawayWaits.
  std::size_t max_waits = std::numeric_limits<std::size_t>::max();

  std::deque<pc::KeyStroke> keys;          // the answers to the next waits
  std::vector<std::string> screens;        // the text screen at every wait (UTF-8)
  std::vector<pc::DisplayMode> shown;      // the display mode at every wait
  std::vector<pc::DisplayMode> modes;      // every mode change
  std::vector<std::pair<int, int>> tones;  // every tone (hz, ms), silent delays (hz 0) among them
  int polls = 0;                           // keyboard tests so far

  // Called at every wait before its key is taken, and at every keyboard test.
  std::function<void()> on_wait;
  std::function<void()> on_poll;

  void WaitForKey() override;
  void PollKeys() override;
  void Tone(int hz, int ms) override { tones.emplace_back(hz, ms); }
  void ModeChanged() override { modes.push_back(pc::M().mode); }

  // The tones that sounded (hz above 0).
  std::vector<std::pair<int, int>> Sounded() const;
  int Sounds() const { return static_cast<int>(Sounded().size()); }
  // Adds an ordinary key (a CP866 byte) or an extended key (0, then scan code).
  void Key(char c) { keys.push_back(key::Typed(static_cast<std::uint8_t>(c))); }
  void Ext(key::Code code) { keys.push_back(key::ExtendedKey(code)); }
};

// Installs a fresh fake front-end as the program's and returns it; it lives
// until the next SetFrontend.
FakeFrontend* InstallFakeFrontend();

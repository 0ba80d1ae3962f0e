/*
 * Checks the scripted front-end without a display: how key names and script lines become entries,
 * what a gtext dump writes, and when the presentation clock says a frame is due. ParseScript()
 * fills a list of entries, and a HeadlessFrontend built from that list carries out the dump. The
 * dump test uses the global graphics state, so it resets that before drawing and after reading the
 * file. The clock test runs on a time of its own and never sleeps.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "front/front.h"
#include "front/headless.h"
#include "pc/graph.h"
#include "reset.h"

namespace {

TEST(Script, KeyNamesGivePcCodes) {
  struct Case {
    const char* name;
    int ch, scan;
  };
  const Case cases[] = {
      {"Enter", 13, 28},      {"Esc", 27, 1},     {"Up", 0, 72},      {"F1", 0, 59},   {"F10", 0, 68},
      {"Alt+1", 0, 120},      {"Alt+9", 0, 128},  {"Ins", 0, 82},     {"Del", 0, 83},  {"Ctrl+Enter", 10, 28},
      {"Shift+Ins", '0', 82}, {"Ctrl+Y", 25, 21}, {"+", '+', 0},      {"Д", 0x84, 0},  {"Backspace", 8, 14},
      {"Tab", 9, 15},         {"Space", ' ', 57}, {"Ctrl+Z", 26, 44}, {"Down", 0, 80}, {"Left", 0, 75},
      {"Right", 0, 77},       {"Home", 0, 71},    {"End", 0, 79},     {"PgUp", 0, 73}, {"PgDn", 0, 81},
      {"F5", 0, 63},          {"Alt+5", 0, 124},  {"<", '<', 0},      {"H", 'H', 0}};
  for (const auto& c : cases) {
    pc::KeyStroke k;
    ASSERT_TRUE(front::ParseKeyName(c.name, k)) << c.name;
    EXPECT_EQ(k.ch, c.ch) << c.name;
    // With a character code of 0 only the scan code tells the keys apart, so it is compared just
    // for those.
    if (c.ch == 0) {
      EXPECT_EQ(k.scan, c.scan) << c.name;
    }
  }
  // These mark the edges of what is accepted: function keys end at F10, the Alt digits run from 1
  // to 9, and a name that is no known key must be a single character.
  pc::KeyStroke k;
  EXPECT_FALSE(front::ParseKeyName("F11", k));
  EXPECT_FALSE(front::ParseKeyName("Return", k));
  EXPECT_FALSE(front::ParseKeyName("Alt+0", k));
  EXPECT_FALSE(front::ParseKeyName("ab", k));
}

TEST(Script, CommandsAndErrors) {
  std::vector<front::ScriptEntry> e;
  std::string err;
  ASSERT_TRUE(front::ParseScript("# c\n\nkey Down Enter\ntype a b\ntext s.txt\ntypeahead Esc\n", e, err));
  // The comment and the blank line give no entry, "key" gives one for each name and "type" one for
  // each character: 2 + 3 + 1 + 1 = 7. So 2 to 4 are "a b", 5 is the text dump and 6 the
  // typeahead.
  ASSERT_EQ(e.size(), 7u);
  EXPECT_EQ(e[2].key.ch, 'a');
  EXPECT_EQ(e[3].key.ch, ' ');
  EXPECT_EQ(e[5].kind, front::ScriptEntry::kText);
  EXPECT_EQ(e[6].kind, front::ScriptEntry::kTypeahead);
  EXPECT_FALSE(front::ParseScript("key Bogus\n", e, err));
  EXPECT_NE(err.find("line 1"), std::string::npos);
  EXPECT_FALSE(front::ParseScript("press Enter\n", e, err));
  // Typed text keeps its blanks after the first one and turns into CP866.
  e.clear();
  ASSERT_TRUE(front::ParseScript("type  Жa\n", e, err));
  // The first blank ends the command word and the second is typed, so the entries are a blank, Ж
  // and a.
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].key.ch, ' ');
  // The cast makes the comparison hold whether the code is kept signed or unsigned.
  EXPECT_EQ(static_cast<unsigned char>(e[1].key.ch), 0x86);
  EXPECT_EQ(e[2].key.ch, 'a');
}

// gtext writes the texts the graphics screen shows: a line for each run of
// cells side by side, with the pixel of its first cell, in UTF-8.
TEST(Script, GraphicsTextsByRuns) {
  ResetAllState();
  Integer driver = kDrvVGA, mode = 2;
  InitGraph(driver, mode, ZERK_DRIVER_DIR);
  ASSERT_EQ(GraphResult(), grOk);
  OutTextXY(8, 16, "Ab");
  OutTextXY(40, 16, "c");  // a cell apart: a run of its own
  OutTextXY(0, 100, "\x86!");
  const std::string file = ::testing::TempDir() + "zerk-gtext.txt";
  std::vector<front::ScriptEntry> e;
  std::string err;
  ASSERT_TRUE(front::ParseScript("gtext " + file + "\n", e, err));
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].kind, front::ScriptEntry::kGraphText);
  front::HeadlessFrontend fe(e, "");
  // No key is read in this test, so the dump is asked for directly; it must be on disk before the
  // stream below opens the file.
  fe.FlushDumps();
  std::ifstream in(file, std::ios::binary);
  // The parentheses round the first iterator keep this from being read as a function declaration.
  const std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(got, "8 16 Ab\n40 16 c\n0 100 \xD0\x96!\n");
  std::remove(file.c_str());
  pc::ResetGraphics();
}

// The presentation clock counts the interval from the later of the last
// present and the end of the last wait.
TEST(PresentClock, DueAfterAnIntervalOfWork) {
  using namespace std::chrono_literals;
  enum Event { kPresented, kResumed };
  struct Case {
    const char* name;
    std::vector<std::pair<std::chrono::milliseconds, Event>> events;  // in time order
    std::chrono::milliseconds asked;
    bool due;
  };
  // The edge lies at 16 ms: 15 is too early and 16 is due. After a present at 100 and the end of a
  // wait at 5000, 5010 is only 10 ms into the work and not due, though 4910 ms have passed since
  // the present.
  const Case cases[] = {
      {"fresh clock", {}, 15ms, false},
      {"fresh clock, an interval later", {}, 16ms, true},
      {"right after a present", {{100ms, kPresented}}, 110ms, false},
      {"an interval after a present", {{100ms, kPresented}}, 116ms, true},
      {"a long wait, then work begins", {{100ms, kPresented}, {5000ms, kResumed}}, 5010ms, false},
      {"a long wait, then an interval of work", {{100ms, kPresented}, {5000ms, kResumed}}, 5016ms, true},
      {"a present after the wait counts", {{4000ms, kResumed}, {5000ms, kPresented}}, 5010ms, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The clock reads this variable through the reference its lambda captures, so it is declared
    // first and outlives the clock.
    front::PresentClock::Clock::time_point now{};
    front::PresentClock clock(front::kPresentInterval, [&now] { return now; });
    for (const auto& [t, event] : c.events) {
      // The time is moved before the event is reported, because the clock takes the moment of an
      // event from it.
      now = front::PresentClock::Clock::time_point{} + t;
      event == kPresented ? clock.Presented() : clock.Resumed();
    }
    now = front::PresentClock::Clock::time_point{} + c.asked;
    EXPECT_EQ(clock.Due(), c.due);
  }
}
}  // namespace

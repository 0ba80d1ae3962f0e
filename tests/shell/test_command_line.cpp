#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/lang.h"
#include "reset.h"
#include "shell/command_line.h"

namespace {

// What the reading did, as "option=value" and "+word" entries, then how it
// ended: "all", "stop" or "refused WORD".
std::string Read(std::vector<std::string> words, int first = 1) {
  std::string log;
  auto note = [&log](const std::string& s) { log += s + " "; };
  const std::vector<CommandOption> options = {
      {{"--help", "-h"}, false, [&](const std::string& v) { return note("help=" + v), false; }},
      {{"--flag"}, false, [&](const std::string& v) { return note("flag=" + v), true; }},
      {{"-o", "--output"}, true, [&](const std::string& v) { return note("o=" + v), true; }},
      {{"--home"}, true, [&](const std::string& v) { return note("home=" + v), true; }},
  };
  words.insert(words.begin(), "prog");
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  // Positional words up to two; a third is refused.
  int taken = 0;
  const CommandLineResult r =
      ReadCommandLine(static_cast<int>(argv.size()), argv.data(), first, options, [&](const std::string& w) {
        if (taken == 2) return false;
        ++taken;
        return note("+" + w), true;
      });
  switch (r.end) {
    case CommandLineEnd::kAllRead: return log + "all";
    case CommandLineEnd::kStopped: return log + "stop";
    case CommandLineEnd::kRefused: return log + "refused " + r.word;
  }
  return log + "?";
}

TEST(CommandLine, OptionsFlagsAndWordsInOrder) {
  struct Case {
    std::vector<std::string> words;
    const char* want;
  } cases[] = {
      {{}, "all"},
      {{"-o", "x.bmp", "--home", "h", "t.pct"}, "o=x.bmp home=h +t.pct all"},
      {{"--output", "x", "-o", "y"}, "o=x o=y all"},  // an alias; the last value counts
      {{"--home", "--help"}, "home=--help all"},      // a value is the next word, whatever it is
      {{"--home", ""}, "home= all"},
      {{"--flag", "a", "--flag"}, "flag= +a flag= all"},
      {{"a", "b", "c"}, "+a +b refused c"},  // the caller refuses a word
      {{"--home"}, "refused --home"},        // a value missing at the end
      {{"a", "-o"}, "+a refused -o"},
      {{"--bogus", "--help"}, "refused --bogus"},  // unknown: nothing after it is read
      {{"--help", "--bogus"}, "help= stop"},       // stopped: nothing after it is read
      {{"-h"}, "help= stop"},
      {{""}, "refused "},  // an empty word is no word
      {{"-"}, "refused -"},
      {{"--home=h"}, "refused --home=h"},
      {{"--HOME", "h"}, "refused --HOME"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& w : c.words) shown += "[" + w + "]";
    EXPECT_EQ(Read(c.words), c.want) << shown;
  }
}

TEST(CommandLine, ReadingStartsAtTheFirstWordGiven) {
  EXPECT_EQ(Read({"render", "-o", "x"}, 2), "o=x all");
  EXPECT_EQ(Read({"render", "-o", "x"}, 4), "all");
}

// --lang wins over ZERK_LANG; without either the screen is Russian (the
// locale plays no part); an unknown value is refused in one line naming
// where it came from and the choices.
TEST(CommandLine, LanguageFromTheOptionElseTheEnvironment) {
  struct Case {
    std::optional<std::string> option;
    const char* env;
    bool ok;
    lang::Language language;
    std::string error;
  } cases[] = {
      {std::nullopt, nullptr, true, lang::Language::kRussian, ""},
      {"en", nullptr, true, lang::Language::kEnglish, ""},
      {"ru", "en", true, lang::Language::kRussian, ""},
      {std::nullopt, "en", true, lang::Language::kEnglish, ""},
      {std::nullopt, "ru", true, lang::Language::kRussian, ""},
      {"en", "xx", true, lang::Language::kEnglish, ""},
      {"de", "en", false, lang::Language::kRussian, "zerk: --lang: unknown language \"de\" (ru or en)\n"},
      {"", nullptr, false, lang::Language::kRussian, "zerk: --lang: unknown language \"\" (ru or en)\n"},
      {std::nullopt, "en_US.UTF-8", false, lang::Language::kRussian,
       "zerk: ZERK_LANG: unknown language \"en_US.UTF-8\" (ru or en)\n"},
  };
  for (const Case& c : cases) {
    ResetAllState();
    testing::internal::CaptureStderr();
    EXPECT_EQ(SetLanguage(c.option, c.env, "zerk"), c.ok) << c.option.value_or("-") << " " << (c.env ? c.env : "-");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.error);
    EXPECT_EQ(lang::S().language, c.language);
  }
  ResetAllState();
}

TEST(CommandLine, LanguageOptionTakesItsValue) {
  std::optional<std::string> value;
  std::vector<std::string> words = {"zerk", "--lang", "en"};
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  const CommandLineResult r =
      ReadCommandLine(3, argv.data(), 1, {LanguageOption(value)}, [](const std::string&) { return false; });
  EXPECT_EQ(r.end, CommandLineEnd::kAllRead);
  EXPECT_EQ(value, "en");
}

}  // namespace

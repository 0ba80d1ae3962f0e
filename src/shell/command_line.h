// A command line read word by word against a table of options, for zerk and
// for zerk render: the two keep their own options, texts and exit codes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct CommandOption {
  std::vector<std::string> names;  // "-o", "--output"
  bool takes_value = true;         // the next word, whatever it looks like
  // Hears the value ("" for a flag); false ends the reading there (--help).
  std::function<bool(const std::string& value)> take;
};

// A take that keeps the value in into (a string or an optional one).
template <typename T>
std::function<bool(const std::string&)> StoreIn(T& into) {
  return [&into](const std::string& v) {
    into = v;
    return true;
  };
}

enum class CommandLineEnd { kAllRead, kStopped, kRefused };
struct CommandLineResult {
  CommandLineEnd end = CommandLineEnd::kAllRead;
  std::string word;  // with kRefused: the word that is unknown, lacks its value or was refused
};

// --lang ru|en, the same option on zerk and on each of its subcommands; the
// value waits in into for SetLanguage.
CommandOption LanguageOption(std::optional<std::string>& into);
// The screen's language from --lang, else from ZERK_LANG (env, null when
// unset), else Russian. An unknown value is refused in one line on stderr
// that names the option and the choices ("PROGRAM: --lang: ..."); false then.
bool SetLanguage(const std::optional<std::string>& option, const char* env, const char* program);

// Reads argv[first..argc-1] in order. A word that names no option and does
// not start with '-' (nor is empty) goes to positional, which may refuse it.
CommandLineResult ReadCommandLine(int argc, char** argv, int first, const std::vector<CommandOption>& options,
                                  const std::function<bool(const std::string& word)>& positional);

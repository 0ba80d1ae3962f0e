/*
 * Matches the words of argv against a table of options and settles the screen's language.
 * ReadCommandLine looks each word up with Find, passes an option's value to its take function and
 * offers other words to the positional callback. LanguageOption only stores its value, so
 * SetLanguage has to run after the reading.
 */
#include "shell/command_line.h"

#include <algorithm>
#include <cstdio>

#include "core/lang.h"

namespace {

const CommandOption* Find(const std::vector<CommandOption>& options, const std::string& word) {
  for (const CommandOption& o : options)
    if (std::find(o.names.begin(), o.names.end(), word) != o.names.end()) return &o;
  return nullptr;
}

}  // namespace

CommandOption LanguageOption(std::optional<std::string>& into) { return {{"--lang"}, true, StoreIn(into)}; }

bool SetLanguage(const std::optional<std::string>& option, const char* env, const char* program) {
  const char* source = option ? "--lang" : "ZERK_LANG";
  // Only an unset variable gives "ru"; one set to "" goes to ParseLanguage as it is.
  const std::string value = option ? *option : std::string(env != nullptr ? env : "ru");
  if (lang::ParseLanguage(value, lang::S().language)) return true;
  std::fprintf(stderr, "%s: %s: unknown language \"%s\" (ru or en)\n", program, source, value.c_str());
  return false;
}

CommandLineResult ReadCommandLine(int argc, char** argv, int first, const std::vector<CommandOption>& options,
                                  const std::function<bool(const std::string& word)>& positional) {
  for (int i = first; i < argc; ++i) {
    const std::string word = argv[i];
    if (const CommandOption* o = Find(options, word)) {
      if (o->takes_value && i + 1 >= argc) return {CommandLineEnd::kRefused, word};
      // The ++i consumes the value, so the loop never looks it up as an option.
      if (!o->take(o->takes_value ? std::string(argv[++i]) : std::string())) return {CommandLineEnd::kStopped, {}};
    } else if (word.empty() || word[0] == '-' || !positional(word)) {
      return {CommandLineEnd::kRefused, word};
    }
  }
  return {};
}

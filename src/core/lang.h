// The language of the screen: Russian (the program's own texts) or English.
// Every text the screen shows is written in the sources in Russian and looked
// up in one table (lang_texts.h) when English is chosen; the words that the
// settings files hold stay Russian CP866 and only their display changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/cp866.h"

namespace lang {

enum class Language : std::uint8_t { kRussian, kEnglish };

// Chosen once at start (--lang, ZERK_LANG); the tests reset it.
struct LangState {
  Language language = Language::kRussian;
};
LangState& S();
void ResetLang();
bool English();

// "ru" or "en"; false for anything else.
bool ParseLanguage(std::string_view name, Language& out);

struct TextPair {
  std::string_view ru;  // CP866, as the program always showed it
  std::string_view en;  // ASCII, fitting the same place
};

}  // namespace lang

#include "core/lang_texts.h"

namespace lang {

namespace detail {
// A CP866 letter of the Cyrillic alphabet (box drawing and shades are none).
constexpr bool IsCyrillic(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (b >= 0x80 && b <= 0xAF) || (b >= 0xE0 && b <= 0xF7);
}
constexpr bool HasCyrillic(std::string_view s) {
  for (char c : s)
    if (IsCyrillic(c)) return true;
  return false;
}
inline constexpr std::size_t kNoEntry = static_cast<std::size_t>(-1);
}  // namespace detail

// A screen text known at compile time: a Russian text must have its row in
// the table, or the program does not compile; a text without Russian
// letters (frames, numbers, "AUTO") is shown as it is in both languages.
class Text {
 public:
  consteval Text(std::string_view ru) : ru_(ru), index_(Find(ru)) {}  // NOLINT(google-explicit-constructor)
  constexpr std::string_view Russian() const { return ru_; }
  constexpr std::size_t Index() const { return index_; }

 private:
  static consteval std::size_t Find(std::string_view ru) {
    for (std::size_t i = 0; i < std::size(kTexts); ++i)
      if (kTexts[i].ru == ru) return i;
    if (detail::HasCyrillic(ru)) throw "a screen text without its row in lang_texts.h";
    return detail::kNoEntry;
  }
  std::string_view ru_;
  std::size_t index_;
};

// The text in the chosen language.
std::string_view Tr(Text t);
// A text known only at run time (a word of the settings, a line of a
// table): its English row when English is chosen and the table has one,
// otherwise the text itself.
std::string_view Shown(std::string_view ru);
// The stored (Russian) word of a text the screen showed: the inverse of
// Shown, the text itself when no row has it.
std::string Stored(std::string_view shown);

}  // namespace lang

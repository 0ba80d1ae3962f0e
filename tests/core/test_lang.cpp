/*
 * Checks the table of Russian and English texts and the lookups that follow the chosen language.
 * The first test walks the table and holds the bytes, lengths and menu items of the English
 * against the Russian. The others look texts up in both directions and parse language names. The
 * language sits in lang::S() and outlives a test, so the test that sets it resets it before and
 * after.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/lang.h"

namespace {

int Trailing(std::string_view s) {
  int n = 0;
  for (auto it = s.rbegin(); it != s.rend() && *it == ' '; ++it) ++n;
  return n;
}

// Keeps empty items: "a||b" gives three, and an empty text gives one empty item. The views point
// into the caller's bytes, which must outlive them.
std::vector<std::string_view> Items(std::string_view s) {
  std::vector<std::string_view> out;
  for (std::size_t bar; (bar = s.find('|')) != std::string_view::npos; s.remove_prefix(bar + 1))
    out.push_back(s.substr(0, bar));
  out.push_back(s);
  return out;
}

bool EnglishByte(char c) {
  // A plain char may be signed; a box byte such as 0xC4 would then be negative and fail both
  // ranges.
  const auto b = static_cast<unsigned char>(c);
  return (b >= 0x20 && b < 0x7F) || (b >= 0xB3 && b <= 0xDA);  // box drawing for the splash's rule
}

// The English text of each row fits the place of the Russian one.
TEST(LangTable, EveryEnglishTextFitsThePlaceOfItsRussianOne) {
  // A yes-answer of two Russian letters has the room of the blank after it.
  const std::set<std::string_view> roomier = {"ДА"_866, "Да"_866};
  std::set<std::string_view> russian;
  for (const lang::TextPair& p : lang::kTexts) {
    SCOPED_TRACE(cp866::ToUtf8(p.ru));
    EXPECT_TRUE(russian.insert(p.ru).second) << "a second row of the same text";
    EXPECT_FALSE(lang::detail::HasCyrillic(p.en));
    for (char c : p.en) EXPECT_TRUE(EnglishByte(c)) << static_cast<int>(static_cast<unsigned char>(c));
    EXPECT_LE(p.en.size(), p.ru.size() + (roomier.count(p.ru) != 0 ? 1 : 0));
    const std::vector<std::string_view> ru = Items(p.ru), en = Items(p.en);
    // Has to end the test on a mismatch, because the loop below indexes en by the count of ru.
    ASSERT_EQ(en.size(), ru.size()) << "the items of a menu";
    for (std::size_t k = 0; k < ru.size(); ++k)
      EXPECT_LE(en[k].size(), ru[k].size() + (roomier.count(ru[k]) != 0 ? 1 : 0)) << en[k];
    // One trailing blank, as in " Построить ", lets the English be shorter; two or more count as
    // padding, so the lengths must be equal.
    if (Trailing(p.ru) >= 2) {
      EXPECT_EQ(p.en.size(), p.ru.size()) << "pads to the width of the Russian";
    }
    if (p.ru.ends_with("100%")) {
      EXPECT_TRUE(p.en.ends_with("100%")) << "the figure ends the line";
    }
  }
}

TEST(LangTable, RussianIsTheProgramsOwnTextAndEnglishItsRow) {
  lang::ResetLang();
  EXPECT_FALSE(lang::English());
  EXPECT_EQ(lang::Tr(" Построить "_866), " Построить "_866);
  EXPECT_EQ(lang::Shown("ТОНОВЫЙ РИСУНОК"_866), "ТОНОВЫЙ РИСУНОК"_866);
  EXPECT_EQ(lang::Stored("TONE PICTURE"), "TONE PICTURE");
  lang::S().language = lang::Language::kEnglish;
  EXPECT_EQ(lang::Tr(" Построить "_866), " Build ");
  EXPECT_EQ(lang::Tr(std::string_view("AUTO")), "AUTO");  // no Russian letter: the same in both
  EXPECT_EQ(lang::Shown("ТОНОВЫЙ РИСУНОК"_866), "TONE PICTURE");
  EXPECT_EQ(lang::Shown("SVGAHI"), "SVGAHI");
  // In English, Stored goes through the table backwards; in Russian, above, it gave the same text
  // back unchanged.
  EXPECT_EQ(lang::Stored("TONE PICTURE"), "ТОНОВЫЙ РИСУНОК"_866);
  EXPECT_EQ(lang::Stored("EGA"), "EGA");
  // The text-mode progress keeps its figure in the Russian one's column.
  EXPECT_EQ(lang::Tr("   ОСТАЛОСЬ 100%"_866).find("100%"), lang::Tr("   ОСТАЛОСЬ 100%"_866).size() - 4);
  // Three blanks, eight letters, a blank and the figure make 16 bytes in CP866, so the figure
  // starts at 12.
  EXPECT_EQ(lang::Tr("   ОСТАЛОСЬ 100%"_866).size(), std::string_view("   ОСТАЛОСЬ 100%"_866).size());
  lang::ResetLang();
  EXPECT_FALSE(lang::English());
}

TEST(LangTable, LanguageNames) {
  struct Case {
    std::string_view name;
    bool ok;
    lang::Language language;
  } cases[] = {
      {"ru", true, lang::Language::kRussian},
      {"en", true, lang::Language::kEnglish},
      {"EN", false, {}},
      {"", false, {}},
      {"en_US.UTF-8", false, {}},
      {"english", false, {}},
  };
  for (const Case& c : cases) {
    lang::Language got = lang::Language::kRussian;
    EXPECT_EQ(lang::ParseLanguage(c.name, got), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(got, c.language) << c.name;
    }
  }
}

}  // namespace

/*
 * Holds the screen language and translates through kTexts. Tr uses the row index found at compile
 * time, while Shown and Stored scan the rows, in opposite directions. In Russian, texts pass
 * through unchanged.
 */
#include "core/lang.h"

#include "core/state_reset.h"

namespace lang {

namespace {
LangState g_lang;
}  // namespace

LangState& S() { return g_lang; }

void ResetLang() { g_lang = LangState{}; }

namespace {
[[maybe_unused]] const bool kStateReset = rt::RegisterStateReset(rt::kRankCore, ResetLang);
}  // namespace

bool English() { return g_lang.language == Language::kEnglish; }

bool ParseLanguage(std::string_view name, Language& out) {
  if (name == "ru") {
    out = Language::kRussian;
  } else if (name == "en") {
    out = Language::kEnglish;
  } else {
    return false;
  }
  return true;
}

std::string_view Tr(Text t) {
  if (!English() || t.Index() == detail::kNoEntry) return t.Russian();
  return kTexts[t.Index()].en;
}

std::string_view Shown(std::string_view ru) {
  if (!English()) return ru;
  for (const TextPair& p : kTexts)
    if (p.ru == ru) return p.en;
  return ru;
}

// The first matching row wins: if two Russian words shared one English text, the earlier would
// come back.
std::string Stored(std::string_view shown) {
  if (English())
    for (const TextPair& p : kTexts)
      if (p.en == shown) return std::string(p.ru);
  return std::string(shown);
}

}  // namespace lang

/*
 * Scans text screens two bytes at a time, skipping the attributes, and graphics texts character by
 * character; the first offending one ends the scan and is described.
 */
#include "lang_checks.h"

#include "core/lang.h"
#include "pc/graph.h"

namespace {

constexpr int kColumns = 80;

bool IsFrame(std::uint8_t c) { return c >= 0xB3 && c <= 0xDA; }

// Turns a byte offset into a 1-based place: 162 is cell 81, so column 2, row 2.
std::string Cell(std::size_t i) {
  const std::size_t cell = i / 2;
  return "column " + std::to_string(cell % kColumns + 1) + ", row " + std::to_string(cell / kColumns + 1);
}

}  // namespace

std::string CyrillicOnScreen(const TextCells& screen) {
  for (std::size_t i = 0; i < screen.size(); i += 2)
    if (lang::detail::IsCyrillic(static_cast<char>(screen[i]))) return "a Russian letter at " + Cell(i);
  return "";
}

std::string FrameDiffers(const TextCells& ru, const TextCells& en) {
  // Equal sizes keep en[i] in range below.
  if (ru.size() != en.size()) return "screens of different sizes";
  // Only frame cells of ru are compared; one found in en alone passes.
  for (std::size_t i = 0; i < ru.size(); i += 2)
    if (IsFrame(ru[i]) && en[i] != ru[i]) return "the frame is broken at " + Cell(i);
  return "";
}

std::string CyrillicInGraphics() {
  for (const pc::ScreenChar& c : pc::ScreenTexts())
    if (lang::detail::IsCyrillic(static_cast<char>(c.code)))
      return "a Russian letter at pixel " + std::to_string(c.x) + "," + std::to_string(c.y);
  return "";
}

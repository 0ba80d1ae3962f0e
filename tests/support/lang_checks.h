// Checks of a screen shown in English against the same screen in Russian:
// no Russian letter is left, and every frame cell of the Russian screen is
// the same frame cell in the English one (a frame is whole, and no English
// text runs over it).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A text screen as video memory: character and attribute of each cell.
using TextCells = std::vector<std::uint8_t>;

// "" when no cell holds a Cyrillic letter, else where the first one is.
std::string CyrillicOnScreen(const TextCells& screen);
// "" when every box-drawing cell of ru holds the same character in en, else
// where the first one differs.
std::string FrameDiffers(const TextCells& ru, const TextCells& en);
// "" when no character the graphics screen shows (pc::ScreenTexts) is a
// Cyrillic letter, else which one.
std::string CyrillicInGraphics();

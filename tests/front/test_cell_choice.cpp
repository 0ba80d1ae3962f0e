/*
 * Draws small cells of colour numbers as strings and checks which character and colours
 * front::ChooseCell() picks for them. Pixels() flattens the strings row by row, and the array goes
 * to ChooseCell() with a stride, a width and a height. Thin shapes are expected as Braille dots,
 * filled ones as block or shade characters. A table of colour counts may be passed as well; it
 * changes the foreground of a dotted cell but not its dots. The tests share no state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front/cell_choice.h"

namespace {

// A small picture: one string a row, '.' the background, hex digits colours.
std::vector<std::uint8_t> Pixels(const std::vector<std::string>& rows) {
  // Rows are joined without padding, so the rows of one picture must be equally long: the tests
  // take the width from the first row or state it themselves. A character that is neither '.' nor
  // a hex digit makes std::stoi throw.
  std::vector<std::uint8_t> px;
  for (const std::string& r : rows)
    for (char c : r) px.push_back(c == '.' ? 0 : static_cast<std::uint8_t>(std::stoi(std::string(1, c), nullptr, 16)));
  return px;
}

// In a 4x8 cell one dot stands for 2x2 pixels, and the glyph is U+2800 plus a bit for each dot:
// 01, 02, 04, 40 down the left column and 08, 10, 20, 80 down the right. The diagonal touches 01,
// 02, 20 and 80, which gives U+28A3.
TEST(CellChoice, LinesAsDotsAndFillsAsBlocks) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    front::CellLook want;
  };
  // The pattern rows fix when dots give way to shades: 16 of 32 pixels set give U+2592 and 24 give
  // U+2593, while 4 stay dots.
  const Case cases[] = {
      {"empty", {"....", "....", "....", "....", "....", "....", "....", "...."}, {U' ', 0, 0}},
      {"horizontal line on top", {"4444", "....", "....", "....", "....", "....", "....", "...."}, {U'\u2809', 4, 0}},
      {"horizontal line low", {"....", "....", "....", "....", "....", "....", "....", "cccc"}, {U'\u28C0', 12, 0}},
      {"vertical line left", {"9...", "9...", "9...", "9...", "9...", "9...", "9...", "9..."}, {U'\u2847', 9, 0}},
      {"diagonal", {"1...", "1...", ".1..", ".1..", "..1.", "..1.", "...1", "...1"}, {U'\u28A3', 1, 0}},
      {"one pixel", {"....", "....", "....", "...e", "....", "....", "....", "...."}, {U'\u2810', 14, 0}},
      {"two lines, the longer decides",
       {"4444", "....", "....", "....", "....", "....", "....", "99.."},
       {U'\u2849', 4, 0}},
      {"full", {"eeee", "eeee", "eeee", "eeee", "eeee", "eeee", "eeee", "eeee"}, {U'\u2588', 14, 0}},
      {"upper half", {"eeee", "eeee", "eeee", "eeee", "....", "....", "....", "...."}, {U'\u2580', 14, 0}},
      {"two colours above each other",
       {"eeee", "eeee", "eeee", "eeee", "1111", "1111", "1111", "1111"},
       {U'\u2580', 14, 1}},
      {"left half", {"22..", "22..", "22..", "22..", "22..", "22..", "22..", "22.."}, {U'\u258C', 2, 0}},
      {"half the pixels in a pattern",
       {"b.b.", ".b.b", "b.b.", ".b.b", "b.b.", ".b.b", "b.b.", ".b.b"},
       {U'\u2592', 11, 0}},
      {"three quarters in a pattern",
       {"bbb.", "b.bb", "bbb.", "b.bb", "bbb.", "b.bb", "bbb.", "b.bb"},
       {U'\u2593', 11, 0}},
      {"a sparse pattern stays dots",
       {"b...", "....", "..b.", "....", "b...", "....", "..b.", "...."},
       {U'\u2895', 11, 0}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> px = Pixels(c.rows);
    // Each picture here is a single cell, so its width also serves as the stride.
    int w = static_cast<int>(c.rows[0].size()), h = static_cast<int>(c.rows.size());
    front::CellLook got = front::ChooseCell(px.data(), w, w, h);
    EXPECT_EQ(static_cast<int>(got.glyph), static_cast<int>(c.want.glyph)) << c.what;
    EXPECT_EQ(got.fg, c.want.fg) << c.what;
    EXPECT_EQ(got.bg, c.want.bg) << c.what;
  }
}

// A dot covers a share of the block, not a fixed number of pixels. In the 8x16 block that is 4x4,
// so the line in row 11 (counted from 0) falls into the third row of dots, bits 04 and 20, giving
// U+2824.
TEST(CellChoice, BlocksOfOtherSizes) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int w, h;
    front::CellLook want;
  };
  const Case cases[] = {
      // An enlarged picture: one pixel shows in the dots it covers.
      {"1x2, upper pixel", {"4", "."}, 1, 2, {U'\u2580', 4, 0}},
      {"1x1", {"7"}, 1, 1, {U'\u2588', 7, 0}},
      // A shrunk picture: a large block with a thin line keeps a thin line.
      {"8x16, line across",
       {"........", "........", "........", "........", "........", "........", "........", "........", "........",
        "........", "........", "55555555", "........", "........", "........", "........"},
       8,
       16,
       {U'\u2820' | 0x04, 5, 0}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> px = Pixels(c.rows);
    front::CellLook got = front::ChooseCell(px.data(), c.w, c.w, c.h);
    EXPECT_EQ(static_cast<int>(got.glyph), static_cast<int>(c.want.glyph)) << c.what;
    EXPECT_EQ(got.fg, c.want.fg) << c.what;
    EXPECT_EQ(got.bg, c.want.bg) << c.what;
  }
}

// A cell of dots shared by the grid, the frame and an isoline takes the
// isoline's colour: the colour rarer on the whole picture wins, however
// few of the cell's pixels it has.
TEST(CellChoice, LinesOverTheGridKeepTheirColour) {
  // Colours not set below keep a count of zero and so rank as the rarest; the case with colour 4
  // relies on this.
  front::ColourCounts counts{};
  counts[1] = 10000;  // the grid, everywhere
  counts[7] = 6000;   // the frame
  counts[9] = 1900;   // an isoline
  counts[12] = 1900;  // another, as common
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::uint8_t with_counts, without;
  };
  // The last two numbers are the foreground with the counts and without. In the third case colour
  // 7 has eight pixels and wins without them; with them the single pixel of colour 9 wins, as 1900
  // is less than 6000 and 10000. Where the counts tie, as for 9 and 12, the number of pixels in
  // the cell decides.
  const Case cases[] = {
      {"grid and isoline", {"1111", "....", "..9.", "....", "....", "....", "....", "...."}, 9, 1},
      {"frame and grid", {"7...", "7...", "7...", "7111", "7...", "7...", "7...", "7..."}, 7, 7},
      {"frame, grid and isoline", {"7111", "7...", "7.9.", "7...", "7...", "7...", "7...", "7..."}, 9, 7},
      {"two isolines as common: the longer", {"9999", "....", "....", "....", "....", "....", "....", "cc.."}, 9, 9},
      {"a colour the counts lack wins", {"1111", "....", "....", "....", "....", "....", "....", "...4"}, 4, 1},
      {"one colour alone", {"1111", "....", "....", "....", "....", "....", "....", "...."}, 1, 1},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> px = Pixels(c.rows);
    front::CellLook ranked = front::ChooseCell(px.data(), 4, 4, 8, &counts);
    front::CellLook plain = front::ChooseCell(px.data(), 4, 4, 8);
    EXPECT_EQ(ranked.fg, c.with_counts) << c.what;
    EXPECT_EQ(plain.fg, c.without) << c.what;
    EXPECT_EQ(ranked.glyph, plain.glyph) << "the same dots: " << c.what;
  }
  // A filled cell keeps the colour of most of its pixels.
  std::vector<std::uint8_t> fill = Pixels({"1111", "1111", "1111", "1111", "1111", "1111", "1111", "1119"});
  // Here 31 of 32 pixels are colour 1, so the rarer 9 must not win although the counts are passed.
  EXPECT_EQ(front::ChooseCell(fill.data(), 4, 4, 8, &counts).fg, 1);
}

TEST(CellChoice, ReadsOnlyItsBlockOfAWiderPicture) {
  // Two cells side by side in one picture; the stride keeps them apart.
  std::vector<std::string> rows(8, "3333....");
  std::vector<std::uint8_t> px = Pixels(rows);
  // With a stride of 4 instead of 8 this cell would take in the empty right half on every other
  // row and no longer be full.
  EXPECT_EQ(front::ChooseCell(px.data(), 8, 4, 8), (front::CellLook{U'\u2588', 3, 0}));
  EXPECT_EQ(front::ChooseCell(px.data() + 4, 8, 4, 8), (front::CellLook{U' ', 0, 0}));
}

}  // namespace

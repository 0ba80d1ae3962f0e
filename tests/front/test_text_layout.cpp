#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/cp866.h"
#include "front/text_layout.h"

namespace {

struct Text {
  int x, y;
  std::string s;  // CP866
  std::uint8_t colour = 7, back = 0;
};

// The characters as the graphics device gives them: in reading order.
std::vector<pc::ScreenChar> Chars(const std::vector<Text>& texts) {
  std::vector<pc::ScreenChar> out;
  for (const Text& t : texts)
    for (std::size_t i = 0; i < t.s.size(); ++i)
      out.push_back(
          pc::ScreenChar{t.x + 8 * static_cast<int>(i), t.y, static_cast<std::uint8_t>(t.s[i]), t.colour, t.back});
  std::sort(out.begin(), out.end(),
            [](const pc::ScreenChar& a, const pc::ScreenChar& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  return out;
}

// The terminal's rows as text, blanks where no character was placed.
std::vector<std::string> Rows(const front::GraphicsLayout& lay, int cols, int rows) {
  std::vector<std::string> out(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(cols), ' '));
  for (const front::PlacedChar& p : lay.chars) {
    EXPECT_TRUE(p.row >= 0 && p.row < rows && p.col >= 0 && p.col < cols) << p.row << "," << p.col;
    if (p.row < 0 || p.row >= rows || p.col < 0 || p.col >= cols) continue;
    char& cell = out[static_cast<std::size_t>(p.row)][static_cast<std::size_t>(p.col)];
    EXPECT_EQ(cell, ' ') << "two characters in one cell at " << p.row << "," << p.col;
    cell = static_cast<char>(p.code);
  }
  return out;
}

int RowOf(const std::vector<std::string>& rows, const std::string& text) {
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (rows[r].find(text) != std::string::npos) return static_cast<int>(r);
  return -1;
}

// The work menu of a 640x480 screen and its frame caption.
std::vector<Text> WorkMenu(int h) {
  std::vector<Text> t;
  const char* row1[] = {"Загрузить", "Построить", "Очистить", "Маркировать", "Рисовать", "Надписывать"};
  const int x1[] = {1, 85, 169, 245, 349, 429};
  const char* row2[] = {"Печать", "УбратьАтрибуты", "СохранитьКакBMP", "Выход-Esc"};
  const int x2[] = {1, 85, 245, 429};
  for (int i = 0; i < 6; ++i) t.push_back({x1[i], h - 20, cp866::FromUtf8(row1[i])});
  for (int i = 0; i < 4; ++i) t.push_back({x2[i], h - 8, cp866::FromUtf8(row2[i])});
  t[1].colour = 0, t[1].back = 7;  // the current item
  t.push_back({368, h - 34, cp866::FromUtf8(" Главное меню ")});
  return t;
}

TEST(TextLayout, RowsThatFitStayAtTheirPlace) {
  const std::vector<Text> menu = WorkMenu(480);
  front::GraphicsLayout lay = front::LayOutGraphics(640, 480, 100, 30, Chars(menu));
  EXPECT_EQ(lay.dots_w, 160);
  EXPECT_EQ(lay.dots_h, 120);
  EXPECT_EQ(lay.pic_col, 10);
  EXPECT_EQ(lay.text_rows, 0);
  auto rows = Rows(lay, 100, 30);
  // One terminal cell a character: every text at its pixel's cell.
  EXPECT_EQ(rows[28].find(cp866::FromUtf8("Загрузить")), 10u);
  EXPECT_EQ(rows[28].find(cp866::FromUtf8("Построить")), 20u);
  EXPECT_EQ(rows[29].find(cp866::FromUtf8("Печать")), 10u);
  EXPECT_EQ(rows[29].find(cp866::FromUtf8("Выход-Esc")), 63u);
  EXPECT_EQ(RowOf(rows, cp866::FromUtf8(" Главное меню ")), 27);
  // The colours go with each character.
  for (const front::PlacedChar& p : lay.chars)
    if (p.row == 28 && p.col >= 20 && p.col < 29) {
      EXPECT_EQ(p.fg, 0);
      EXPECT_EQ(p.bg, 7);
    }
}

TEST(TextLayout, RowsThatDoNotFitMoveWholeBelowThePicture) {
  struct Case {
    int w, h, cols, rows;
  };
  const Case cases[] = {{640, 480, 80, 25}, {1024, 768, 100, 30}, {800, 600, 80, 25}, {1024, 768, 200, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " in " + std::to_string(c.cols) + "x" +
                 std::to_string(c.rows));
    front::GraphicsLayout lay = front::LayOutGraphics(c.w, c.h, c.cols, c.rows, Chars(WorkMenu(c.h)));
    auto rows = Rows(lay, c.cols, c.rows);
    EXPECT_LE((lay.dots_h + 3) / 4 + lay.text_rows, c.rows);
    int last = -1;
    for (const char* item : {"Загрузить", "Построить", "Очистить", "Маркировать", "Рисовать", "Надписывать", "Печать",
                             "УбратьАтрибуты", "СохранитьКакBMP", "Выход-Esc"}) {
      int r = RowOf(rows, cp866::FromUtf8(item));
      EXPECT_GE(r, 0) << item << " is not whole anywhere";
      EXPECT_GE(r, last) << item << " came before the item it follows";
      last = r;
    }
    // The first menu row never shares a terminal row with the second.
    EXPECT_LT(RowOf(rows, cp866::FromUtf8("Надписывать")), RowOf(rows, cp866::FromUtf8("Печать")));
  }
}

TEST(TextLayout, AListOfCloseRowsKeepsOneRowEach) {
  std::vector<Text> list;
  for (int i = 1; i <= 20; ++i)
    list.push_back({530, 5 + 12 * i, cp866::FromUtf8(std::to_string(i) + ": " + std::to_string(i * 10))});
  front::GraphicsLayout lay = front::LayOutGraphics(640, 480, 100, 30, Chars(list));
  auto rows = Rows(lay, 100, 30);
  int last = -1;
  for (int i = 1; i <= 20; ++i) {
    int r = RowOf(rows, cp866::FromUtf8(std::to_string(i) + ": " + std::to_string(i * 10)));
    EXPECT_GT(r, last) << i;
    last = r;
  }
}

TEST(TextLayout, TooMuchTextIsCutAtTheTerminalsEdge) {
  std::vector<Text> lots;
  const std::string row(79, 'x');
  for (int y = 0; y < 480; y += 4) lots.push_back({0, y, row});
  front::GraphicsLayout lay = front::LayOutGraphics(640, 480, 80, 25, Chars(lots));
  Rows(lay, 80, 25);  // checks every cell is inside and taken once
  EXPECT_LE(lay.text_rows, 12);
  EXPECT_GT(lay.dots_h, 0);
}

TEST(TextLayout, ACursorAfterATextJoinsIt) {
  pc::FrameBuffer fb;
  fb.width = 64;
  fb.height = 24;
  fb.pixels.assign(64 * 24, 0);
  auto bar = [&fb](int x1, int y1, int x2, int y2, std::uint8_t c) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) fb.pixels[static_cast<std::size_t>(y) * 64 + x] = c;
  };
  bar(16, 0, 23, 7, 7);    // after "ab" at (0, 0): a cursor
  bar(16, 8, 22, 15, 7);   // after "cd" at (0, 8): one column short, no cursor
  bar(40, 16, 47, 23, 7);  // after "ef" at (24, 16), where the text would go on
  bar(8, 16, 15, 23, 7);   // before a text, no cursor
  std::vector<pc::ScreenChar> texts = Chars({{0, 0, "ab"}, {0, 8, "cd"}, {24, 16, "ef"}});
  std::vector<pc::ScreenChar> got = front::WithCursors(fb, texts);
  ASSERT_EQ(got.size(), texts.size() + 2);
  EXPECT_EQ(got[2].x, 16);
  EXPECT_EQ(got[2].y, 0);
  EXPECT_EQ(got[2].code, ' ');
  EXPECT_EQ(got[2].back, 7);
  EXPECT_EQ(got[7].x, 40);
  EXPECT_EQ(got[7].y, 16);
  // Laid out, the cursor stands right after its text.
  front::GraphicsLayout lay = front::LayOutGraphics(64, 24, 8, 3, got);
  bool after = false;
  for (const front::PlacedChar& p : lay.chars) after = after || (p.row == 0 && p.col == 2 && p.bg == 7);
  EXPECT_TRUE(after);
}

// The empty field after a prompt: its cursor up to three cells on joins the
// prompt, no further, and in reading order with the row's next text.
TEST(TextLayout, AnEmptyFieldsCursorJoinsItsPrompt) {
  pc::FrameBuffer fb;
  fb.width = 64;
  fb.height = 8;
  struct Field {
    int cursor_x;  // of a cursor after "p:" at (0, 0)
    int next_x;    // of a text "z" after it on the row, or -1
    int at;        // where the cursor comes among the characters, or -1
  } fields[] = {
      {16, -1, 2}, {32, -1, 2}, {40, -1, 2}, {48, -1, -1}, {32, 24, 3}, {24, 40, 2},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(std::to_string(f.cursor_x) + " " + std::to_string(f.next_x));
    fb.pixels.assign(64 * 8, 0);
    for (int y = 0; y < 8; ++y)
      for (int x = f.cursor_x; x < f.cursor_x + 8; ++x) fb.pixels[static_cast<std::size_t>(y) * 64 + x] = 7;
    std::vector<Text> texts = {{0, 0, "p:"}};
    if (f.next_x >= 0) texts.push_back({f.next_x, 0, "z"});
    std::vector<pc::ScreenChar> row = Chars(texts);
    std::vector<pc::ScreenChar> with = front::WithCursors(fb, row);
    ASSERT_EQ(with.size(), row.size() + (f.at >= 0 ? 1 : 0));
    if (f.at < 0) continue;
    EXPECT_EQ(with[f.at].x, f.cursor_x);
    EXPECT_EQ(with[f.at].code, ' ');
    EXPECT_EQ(with[f.at].back, 7);
  }
}

// The bottom of a 640x480 graphics screen: the frame's bottom line with its
// caption on it, the two help lines of the strip below it; a picture of
// the frame without the texts.
struct FrameAndStrip {
  std::vector<std::uint8_t> picture = std::vector<std::uint8_t>(640 * 480, 0);
  FrameAndStrip() {
    for (int x = 0; x < 640; ++x) picture[x] = picture[449 * 640 + x] = 7;
    for (int y = 0; y < 450; ++y) picture[y * 640] = picture[y * 640 + 639] = 7;
    for (int x = 368; x < 368 + 11 * 8; ++x) picture[449 * 640 + x] = 0;  // under the caption
  }
  static std::vector<Text> Texts(const std::vector<std::string>& lines) {
    std::vector<Text> t = {{368, 445, cp866::FromUtf8(" Построить ")}};
    for (std::size_t i = 0; i < lines.size(); ++i) t.push_back({0, 459 + 12 * static_cast<int>(i), lines[i]});
    return t;
  }
  // Whether the cell shows any of the picture's pixels.
  bool Ink(const front::GraphicsLayout& lay, int row, int col) const {
    const int cy = row - lay.pic_row, cx = col - lay.pic_col;
    if (cy < 0 || cx < 0 || 4 * cy >= lay.dots_h || 2 * cx >= lay.dots_w) return false;
    for (int y = 4 * cy * 480 / lay.dots_h; y < std::min(480, (4 * cy + 4) * 480 / lay.dots_h); ++y)
      for (int x = 2 * cx * 640 / lay.dots_w; x < std::min(640, (2 * cx + 2) * 640 / lay.dots_w); ++x)
        if (picture[static_cast<std::size_t>(y) * 640 + x] != 0) return true;
    return false;
  }
};

// A line of text of its own (help, prompt, menu) never stands where it
// would hide the picture's lines: in a terminal whose rows are taller than
// the screen's text rows, the frame's bottom line and the first help line
// would share one; the help lines go below the picture instead.
TEST(TextLayout, TextLinesDoNotHideThePicture) {
  const FrameAndStrip screen;
  const std::vector<std::string> help = {"[Esc] - exit.   [Arrows] - move.   [+,-] - scale in X and Y.",
                                         "[Ins,Shift+Ins] - scale in Y.   [Del] - grid.  [1..9] - step."};
  for (const auto& [cols, rows] : {std::pair{80, 25}, std::pair{100, 30}, std::pair{200, 60}, std::pair{120, 40}}) {
    SCOPED_TRACE(std::to_string(cols) + "x" + std::to_string(rows));
    front::GraphicsLayout lay =
        front::LayOutGraphics(640, 480, cols, rows, Chars(FrameAndStrip::Texts(help)), screen.picture.data());
    auto text = Rows(lay, cols, rows);
    const int first = RowOf(text, help[0]), second = RowOf(text, help[1]);
    ASSERT_GE(first, 0);
    EXPECT_EQ(second, first + 1);
    for (const front::PlacedChar& p : lay.chars) {
      if (p.row != first && p.row != second) continue;
      EXPECT_FALSE(screen.Ink(lay, p.row, p.col)) << "a help line over the picture's line at " << p.row << "," << p.col;
    }
    // The frame's bottom line is seen: a row of ink above the help lines.
    int line_row = -1;
    for (int r = 0; r < first; ++r)
      if (screen.Ink(lay, r, lay.pic_col + 2) && screen.Ink(lay, r, lay.pic_col + 20)) line_row = r;
    EXPECT_GT(line_row, 0);
    EXPECT_GE(RowOf(text, cp866::FromUtf8(" Построить ")), 0);
  }
  // Without the picture's pixels the rows stand at their places, as before.
  front::GraphicsLayout plain = front::LayOutGraphics(640, 480, 100, 30, Chars(FrameAndStrip::Texts(help)));
  EXPECT_EQ(RowOf(Rows(plain, 100, 30), help[0]), 28);
}

// The picture stays where it is while prompts of one line and two come and
// go: the rows that text lines took below it stay kept (the terminal
// front-end hands each layout the most rows taken so far).
TEST(TextLayout, ThePictureKeepsItsPlaceWhilePromptsChange) {
  const FrameAndStrip screen;
  const std::vector<std::vector<std::string>> prompts = {
      {"[Esc] - exit.   [Arrows] - move.   [+,-] - scale in X and Y.",
       "[Ins,Shift+Ins] - scale in Y.   [Del] - grid.  [1..9] - step."},
      {"CHOOSE THE PLACE.  [1..9]-step. [Esc]-exit."},
      {},
      {"Load      Build      Clear    Mark        Draw      Write",
       "Print     HideAll    SaveAsBMP           Exit-Esc"},
      {"TYPE THE NAME: PICTURE"},
  };
  for (const auto& [cols, rows] : {std::pair{80, 25}, std::pair{100, 30}}) {
    SCOPED_TRACE(std::to_string(cols) + "x" + std::to_string(rows));
    int keep = 0;
    front::GraphicsLayout first;
    for (std::size_t i = 0; i < prompts.size(); ++i) {
      SCOPED_TRACE(i);
      front::GraphicsLayout lay = front::LayOutGraphics(640, 480, cols, rows, Chars(FrameAndStrip::Texts(prompts[i])),
                                                        screen.picture.data(), keep);
      keep = std::max(keep, lay.line_rows);
      if (i == 0) {
        first = lay;
        EXPECT_EQ(lay.line_rows, 2);
        continue;
      }
      EXPECT_EQ(lay.pic_col, first.pic_col);
      EXPECT_EQ(lay.pic_row, first.pic_row);
      EXPECT_EQ(lay.dots_w, first.dots_w);
      EXPECT_EQ(lay.dots_h, first.dots_h);
      for (const std::string& line : prompts[i]) EXPECT_GE(RowOf(Rows(lay, cols, rows), line), 0) << line;
    }
  }
}

TEST(TextLayout, NoTerminalNoLayout) {
  front::GraphicsLayout lay = front::LayOutGraphics(640, 480, 0, 0, Chars(WorkMenu(480)));
  EXPECT_TRUE(lay.chars.empty());
  EXPECT_EQ(lay.dots_w, 0);
}

}  // namespace

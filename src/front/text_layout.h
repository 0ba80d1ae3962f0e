// Where the graphics screen goes in a character terminal without an image
// protocol: the picture in Braille cells, centred, and the screen's texts
// as characters. A text row stands at its place when it fits there whole,
// else it moves, whole, to rows of its own below the picture.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/graph.h"

namespace front {

struct PlacedChar {
  int row = 0, col = 0;
  std::uint8_t code = 0;        // CP866
  std::uint8_t fg = 0, bg = 0;  // colour indices of the graphics screen
};

struct GraphicsLayout {
  int pic_col = 0, pic_row = 0;  // top-left cell of the picture
  int dots_w = 0, dots_h = 0;    // the picture's size in Braille dots, 2x4 a cell
  int text_rows = 0;             // rows kept below the picture for moved texts
  int line_rows = 0;             // of them, the rows the text lines took (see below)
  std::vector<PlacedChar> chars;
};

// The layout of a screen_w x screen_h graphics screen with the given
// characters (in reading order, as pc::ScreenTexts gives them) in a
// terminal of cols x rows.
//
// With the picture's pixels without the texts (screen_w x screen_h colour
// indices, 0 the background), a text line, a row of texts whose pixel rows
// hold nothing else across the screen (a prompt, a help line, the work
// menu), does not stand where it would hide the picture's lines (as the
// frame just above it, drawn into the same terminal row): it goes below
// the picture. At least min_rows are kept below the picture, so that it
// stays where it is while such lines come and go.
GraphicsLayout LayOutGraphics(int screen_w, int screen_h, int cols, int rows, const std::vector<pc::ScreenChar>& texts,
                              const std::uint8_t* picture = nullptr, int min_rows = 0);

// The characters with the text cursors an editor draws after its text: a
// cell of one colour (not the background) right after a row of text, or
// up to three cells after it (the empty field after a prompt), joins it as
// a blank in that colour, so that the cursor stays with its text.
std::vector<pc::ScreenChar> WithCursors(const pc::FrameBuffer& fb, const std::vector<pc::ScreenChar>& texts);

// The size a w x h picture takes in a box of box_w x box_h: enlarged by the
// largest whole factor that fits, or shrunk to fit keeping its proportions.
void FitPicture(int w, int h, int box_w, int box_h, int& out_w, int& out_h);

}  // namespace front

/*
 * Tests for the BMP writer, from its arithmetic up to whole files. The header and filler sizes,
 * the header bytes, the colour mapping and the default name are checked first as plain function
 * results, with no screen needed. The later tests run on the output fixture: they draw pixels or
 * queue keys, call Scr2Bmp or SaveAsBMP, and read the written file back as bytes. Keys must be
 * queued before SaveAsBMP is called, since it takes the name and the Enter or Esc from that queue.
 */
#include "core/cp866.h"
#include "graphics_toolkit/bmp.h"
#include "output_fixture.h"

namespace {

// One row of the size table: l and h are the picture in pixels, the rest is expected. The width is
// l rounded up to a multiple of 4, off is 54 + 4 * colours, and size is width * h + off. For l =
// 521, h = 10 and 16 colours: width 524, filler 3, off 54 + 64 = 118, size 5240 + 118 = 5358.
struct HeaderCase {
  int l, h, colours;
  int width, filler;
  std::uint32_t off, size;
};

class BmpHeaderSizes : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(BmpHeaderSizes, WidthFillerAndOffsets) {
  const HeaderCase& c = GetParam();
  const TBMPHeader h = BmpHeader(c.l, c.h, c.colours);
  EXPECT_EQ(h.Width, c.width);
  EXPECT_EQ(BmpFiller(c.l), c.filler);
  EXPECT_EQ(h.Height, c.h);
  EXPECT_EQ(h.OffBits, c.off);
  EXPECT_EQ(h.SizeBMP, c.size);
}

INSTANTIATE_TEST_SUITE_P(Table, BmpHeaderSizes,
                         ::testing::Values(HeaderCase{520, 10, 16, 520, 0, 118, 5318},
                                           HeaderCase{521, 10, 16, 524, 3, 118, 5358},
                                           HeaderCase{522, 1, 256, 524, 2, 1078, 1602},
                                           HeaderCase{523, 2, 256, 524, 1, 1078, 2126},
                                           HeaderCase{1, 1, 16, 4, 3, 118, 122}));

TEST(BmpHeaderBytes, FieldsInFileOrder) {
  const auto b = BmpHeaderBytes(BmpHeader(521, 3, 16));
  // Numbers are stored low byte first: 1690 is 0x069A, so 9A 06. The pixel depth is 8 bits even
  // with 16 colours, so a row takes as many bytes as its padded width.
  const std::array<Byte, kBmpHeaderSize> want = {'B',  'M',  0x9A, 0x06, 0,    0,           // size 3*524 + 118 = 1690
                                                 0,    0,    0,    0,                       // reserved
                                                 118,  0,    0,    0,                       // offset of the pixels
                                                 40,   0,    0,    0,                       // info size
                                                 0x0C, 0x02, 0,    0,                       // width 524
                                                 3,    0,    0,    0,                       // height
                                                 1,    0,    8,    0,                       // planes, bits
                                                 0,    0,    0,    0,    0,    0,    0, 0,  // compression, image size
                                                 0xD8, 0x59, 0,    0,    0xD8, 0x59, 0, 0,  // 23000 pixels per metre
                                                 0,    0,    0,    0,    0,    0,    0, 0};
  EXPECT_EQ(b, want);
}

TEST(BmpPixels, ThreeColourModes) {
  const BmpMode bw = BmpModeOf("ЧЕРНО-БЕЛЫЙ"_866), wb = BmpModeOf("БЕЛО-ЧЕРНЫЙ"_866),
                sc = BmpModeOf("КАК НА ЭКРАНЕ"_866);
  // Only colour 0 counts as background in the two-tone modes; 4 stands for the drawn colours.
  EXPECT_EQ(BmpPixel(0, bw), 15);
  EXPECT_EQ(BmpPixel(4, bw), 0);
  EXPECT_EQ(BmpPixel(0, wb), 0);
  EXPECT_EQ(BmpPixel(4, wb), 15);
  EXPECT_EQ(BmpPixel(0, sc), 0);
  EXPECT_EQ(BmpPixel(4, sc), 4);
  // An unknown mode name gives the screen colours rather than an error.
  EXPECT_EQ(BmpModeOf("anything"), BmpMode::Screen);
}

struct NameCase {
  const char *dir, *name, *want;
};
class DefaultNames : public ::testing::TestWithParam<NameCase> {};
TEST_P(DefaultNames, ExtensionReplaced) {
  const NameCase& c = GetParam();
  EXPECT_EQ(OutputDefaultName(c.dir, c.name, ".BMP"), c.want);
}
// An empty, blank or "." directory adds no prefix, and a name without an extension gains one.
INSTANTIATE_TEST_SUITE_P(Table, DefaultNames,
                         ::testing::Values(NameCase{"", "WAVE.F2D", "WAVE.BMP"}, NameCase{" ", "WAVE.F2D", "WAVE.BMP"},
                                           NameCase{".", "WAVE", "WAVE.BMP"},
                                           NameCase{"C:\\DATA", "WAVE.F2D", "C:\\DATA\\WAVE.BMP"}));

using BmpFile = OutputScreen;

// A 5x2 rectangle at (10, 20): one pixel of colour 4 and one of 15.
TEST_F(BmpFile, RowsBottomUpWithFiller) {
  PutPixel(10, 20, 4);
  PutPixel(14, 21, 15);
  Scr2Bmp(10, 20, 14, 21, "T.BMP", false, 0, 0, BmpModeOf("КАК НА ЭКРАНЕ"_866));
  const std::vector<Byte> f = Bytes("T.BMP");
  // Five pixels need 3 filler bytes, so each of the two rows takes 8 bytes after the 118 of header
  // and palette.
  ASSERT_EQ(f.size(), 118u + 2 * 8);
  EXPECT_EQ(f[28], 8);
  // Palette entry 15 is white at full strength, entry 0 black.
  EXPECT_EQ(f[54 + 4 * 15], 252);
  EXPECT_EQ(f[54 + 4 * 15 + 3], 0);
  EXPECT_EQ(f[54], 0);
  const std::vector<Byte> rows(f.begin() + 118, f.end());
  const std::vector<Byte> want = {0, 0, 0, 0, 15, 0, 0, 0,  // row 21 first
                                  4, 0, 0, 0, 0,  0, 0, 0};
  EXPECT_EQ(rows, want);
}

TEST_F(BmpFile, BlackOnWhiteKeepsFillerAtZero) {
  PutPixel(11, 20, 2);
  Scr2Bmp(10, 20, 12, 20, "T.BMP", false, 0, 0, BmpModeOf("ЧЕРНО-БЕЛЫЙ"_866));
  const std::vector<Byte> f = Bytes("T.BMP");
  const std::vector<Byte> rows(f.begin() + 118, f.end());
  // Filler bypasses the colour mapping: a mapped 0 would come out as 15 here, like the background
  // pixels on either side of the drawn one.
  EXPECT_EQ(rows, (std::vector<Byte>{15, 0, 15, 0}));
}

TEST_F(BmpFile, ProgressFallsToZeroAndAOneRowPictureShowsZero) {
  // The figure sits in the three cells before "%" of the 50-character
  // message, 4 pixels in: x 368..391 on the line at 460.
  struct Case {
    Integer y1, y2;
  };
  SetColor(7);
  for (const Case c : {Case{20, 29}, Case{20, 20}}) {
    Scr2Bmp(10, c.y1, 14, c.y2, "T.BMP", true, 0, 460, BmpModeOf("КАК НА ЭКРАНЕ"_866));
    std::vector<Byte> shown, want;
    // The screen must be copied before the figure is redrawn below. Only the figure's cells are
    // wiped, so the message text around them is the same in both copies.
    GetImage(360, 460, 400, 468, shown);
    SetFillStyle(SolidFill, 0);
    Bar(368, 460, 391, 468);
    OutTextXY(372, 460, "0");
    GetImage(360, 460, 400, 468, want);
    EXPECT_EQ(shown, want) << c.y1 << ".." << c.y2;
    EXPECT_EQ(Bytes("T.BMP").size(), 118u + 8u * (c.y2 - c.y1 + 1));
  }
}

TEST_F(BmpFile, EscAtTheNameWritesNothing) {
  Keys("\x1b");
  SaveAsBMP(ViewPortType{0, 0, 50, 50, true}, 0, 460, ".", "WAVE.F2D");
  EXPECT_FALSE(Exists("WAVE.BMP"));
  // The whole directory is checked, so a file left under another name would fail too.
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

TEST_F(BmpFile, EnterSavesUnderTheDefaultName) {
  Keys("\r");
  SaveAsBMP(ViewPortType{0, 0, 7, 3, true}, 0, 460, ".", "WAVE.F2D");
  // Corners are inclusive: 0..7 by 0..3 is 8 by 4 pixels, and a width of 8 needs no filler.
  EXPECT_EQ(Bytes("WAVE.BMP").size(), 118u + 4 * 8);
}

TEST_F(BmpFile, RefusedNameAsksAgainWithTheDefault) {
  // A name in a directory that does not exist cannot be created; the next
  // edit starts from the default name, so Enter saves under it.
  Keys(
      "\x19"
      "NODIR/X.BMP\r"
      " \r");
  SaveAsBMP(ViewPortType{0, 0, 3, 0, true}, 0, 460, ".", "WAVE.F2D");
  EXPECT_TRUE(Exists("WAVE.BMP"));
  // An empty queue shows that the single call went through both the refused name and the second
  // edit; stopping after the refusal would leave keys behind.
  EXPECT_TRUE(pc::M().kbd.queue.empty());
}

}  // namespace

/*
 * Tests the BMP decoder, the colour text functions and the pixel queries on data built in memory.
 * MakeBmp writes a whole file through Put16 and Put32 and gives each palette entry a colour
 * computed from its index; PaletteRgb computes the expected colour again without the decoder. The
 * refusal cases each damage such a file in one way. QueryTest leaves the decoder out and sets the
 * pixels directly, so a decoding error cannot upset the query tests.
 */
#include "imgdecode.h"

#include <gtest/gtest.h>

namespace imgcheck {
namespace {

// Writes low byte first, as the decoder reads. The vector must already reach to at + 1.
void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  b[at] = v & 255;
  b[at + 1] = (v >> 8) & 255;
}

void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) b[at + k] = (v >> (8 * k)) & 255;
}

// A BMP laid out like the program's: 16 palette entries while ClrUsed is 0,
// rows bottom up, each row padded with zero bytes to a multiple of 4.
// rows[0] is the top row.
std::vector<std::uint8_t> MakeBmp(const std::vector<std::vector<std::uint8_t>>& rows, int palette = 16,
                                  bool top_down = false) {
  const int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
  const int stride = (w + 3) / 4 * 4;
  // 14 bytes of file header and 40 of info header come before the palette; 16 entries put the
  // pixels at 118.
  const std::uint32_t off = 54 + 4 * palette;
  // The zero fill also supplies the fields not written below, compression and ClrUsed among them,
  // and the padding of each row.
  std::vector<std::uint8_t> b(off + stride * h, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<std::uint32_t>(b.size()));
  Put32(b, 10, off);
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<std::uint32_t>(w));
  // A height of -2 is stored as 0xFFFFFFFE, which the decoder turns back into a signed number.
  Put32(b, 22, static_cast<std::uint32_t>(top_down ? -h : h));
  Put16(b, 26, 1);
  Put16(b, 28, 8);
  for (int i = 0; i < palette; ++i) {  // entry i: r = i, g = 16*i, b = 255 - i
    b[54 + 4 * i] = static_cast<std::uint8_t>(255 - i);
    // The cast keeps the low byte once i passes 15: entry 200 gets 3200 mod 256 = 128.
    b[54 + 4 * i + 1] = static_cast<std::uint8_t>(16 * i);
    b[54 + 4 * i + 2] = static_cast<std::uint8_t>(i);
  }
  for (int row = 0; row < h; ++row) {
    // Bottom up, the first row in the file is the last of the picture: with h = 2, row 0 takes
    // rows[1].
    const int y = top_down ? row : h - 1 - row;
    for (int x = 0; x < w; ++x) b[off + stride * row + x] = rows[y][x];
  }
  return b;
}

// The colour expected for entry i: 5 gives 0x0550fa, red 5, green 80, blue 250.
Rgb PaletteRgb(int i) { return (static_cast<Rgb>(i) << 16) | (16u * i << 8) | (255u - i); }

TEST(DecodeBmp, ReadsRowsInScreenOrderWithTheirPaletteColours) {
  // Three pixels to a row force one padding byte, and 15 is the last index a 16-entry palette
  // allows.
  const std::vector<std::vector<std::uint8_t>> rows = {{1, 2, 3}, {4, 5, 15}};
  for (bool top_down : {false, true}) {
    SCOPED_TRACE(top_down ? "top down" : "bottom up");
    Image img;
    std::string why;
    // ASSERT rather than EXPECT, since the loops below would read an empty image after a failure.
    ASSERT_TRUE(DecodeBmp(MakeBmp(rows, 16, top_down), img, why)) << why;
    ASSERT_EQ(img.width, 3);  // the padding byte of each row is not a pixel
    ASSERT_EQ(img.height, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(img.indices[y * 3 + x], rows[y][x]);
        EXPECT_EQ(img.At(x, y), PaletteRgb(rows[y][x]));
      }
  }
}

TEST(DecodeBmp, RefusesWhatItCannotRead) {
  // Four pixels to a row need no padding, so the case that drops the last byte takes away a real
  // pixel. The first pixel lies at 54 + 64 = 118, and the value 16 put there is the first index
  // beyond the palette.
  const std::vector<std::vector<std::uint8_t>> rows = {{1, 2, 3, 4}, {5, 6, 7, 8}};
  struct Case {
    const char* name;
    void (*spoil)(std::vector<std::uint8_t>&);
  } cases[] = {
      {"magic", [](std::vector<std::uint8_t>& b) { b[1] = 'X'; }},
      {"4 bits per pixel", [](std::vector<std::uint8_t>& b) { Put16(b, 28, 4); }},
      {"compressed", [](std::vector<std::uint8_t>& b) { Put32(b, 30, 1); }},
      {"truncated pixels", [](std::vector<std::uint8_t>& b) { b.pop_back(); }},
      {"offset beyond the file", [](std::vector<std::uint8_t>& b) { Put32(b, 10, 5000); }},
      {"offset inside the header", [](std::vector<std::uint8_t>& b) { Put32(b, 10, 20); }},
      {"zero width", [](std::vector<std::uint8_t>& b) { Put32(b, 18, 0); }},
      {"index beyond the palette", [](std::vector<std::uint8_t>& b) { b[54 + 64] = 16; }},
      {"too short for a header", [](std::vector<std::uint8_t>& b) { b.resize(30); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case spoils a fresh file, so that its own damage alone can cause the refusal.
    auto bytes = MakeBmp(rows);
    c.spoil(bytes);
    Image img;
    std::string why;
    EXPECT_FALSE(DecodeBmp(bytes, img, why));
    EXPECT_FALSE(why.empty());
  }
}

TEST(DecodeBmp, A256EntryPaletteReachesEveryIndex) {
  Image img;
  std::string why;
  ASSERT_TRUE(DecodeBmp(MakeBmp({{0, 200, 255, 17}}, 256), img, why)) << why;
  EXPECT_EQ(img.indices[1], 200);
  // For 255, the bits of 16 * i that run over into red meet bits already set, so the result still
  // equals the palette entry, 0xfff000.
  EXPECT_EQ(img.At(2, 0), PaletteRgb(255) & 0xFFFFFF);
}

TEST(Rgb, ParsesSixHexDigitsOnly) {
  struct Case {
    const char* text;
    std::optional<Rgb> want;
  } cases[] = {{"aa0000", 0xAA0000}, {"5555FF", 0x5555FF}, {"000000", 0},  {"ffffff", 0xFFFFFF},
               {"fff", std::nullopt}, {"aa00000", std::nullopt}, {"gg0000", std::nullopt},
               {"", std::nullopt},    {"#aa000", std::nullopt}};
  // "#aa000" has the right length, so only the digit check can refuse it.
  for (const Case& c : cases) EXPECT_EQ(ParseRgb(c.text), c.want) << c.text;
  // The leading zero must be kept for the text to have six digits.
  EXPECT_EQ(FormatRgb(0x0A00FF), "0a00ff");
}

// A 5x4 picture: black, with a red L and one blue pixel.
class QueryTest : public testing::Test {
 protected:
  static constexpr Rgb kRed = 0xAA0000, kBlue = 0x5555FF;
  void SetUp() override {
    img.width = 5;
    img.height = 4;
    img.pixels.assign(20, 0);
    Set(1, 1, kRed);
    Set(1, 2, kRed);
    Set(3, 2, kRed);
    Set(4, 0, kBlue);
  }
  // The 5 is the width given in SetUp; the two must change together.
  void Set(int x, int y, Rgb c) { img.pixels[y * 5 + x] = c; }
  Image img;
};

TEST_F(QueryTest, CountAndBBoxKeepToTheRectangle) {
  EXPECT_EQ(Count(img, kRed, Whole(img)), 3);
  // Starts at column 2 and so leaves out the two red pixels in column 1.
  EXPECT_EQ(Count(img, kRed, Rect{2, 0, 4, 3}), 1);
  // 20 pixels less three red and one blue.
  EXPECT_EQ(Count(img, 0, Whole(img)), 16);
  EXPECT_EQ(BBox(img, kRed, Whole(img)), (Rect{1, 1, 3, 2}));
  EXPECT_EQ(BBox(img, kRed, Rect{0, 0, 2, 3}), (Rect{1, 1, 1, 2}));
  EXPECT_EQ(BBox(img, kBlue, Whole(img)), (Rect{4, 0, 4, 0}));
  EXPECT_EQ(BBox(img, kBlue, Rect{0, 1, 4, 3}), std::nullopt);
  EXPECT_EQ(BBox(img, 0x123456, Whole(img)), std::nullopt);
}

TEST_F(QueryTest, InsideNeedsAWellFormedRectangleInThePicture) {
  EXPECT_TRUE(Inside(img, Whole(img)));
  // The corners are inclusive, so (4, 3) is the last pixel and a rectangle of one pixel is well
  // formed.
  EXPECT_TRUE(Inside(img, Rect{4, 3, 4, 3}));
  EXPECT_FALSE(Inside(img, Rect{0, 0, 5, 3}));
  EXPECT_FALSE(Inside(img, Rect{0, 0, 4, 4}));
  EXPECT_FALSE(Inside(img, Rect{-1, 0, 2, 2}));
  EXPECT_FALSE(Inside(img, Rect{3, 0, 2, 2}));
}

TEST_F(QueryTest, CropAndSameAgree) {
  const Image part = Crop(img, Rect{1, 1, 3, 2});
  ASSERT_EQ(part.width, 3);
  ASSERT_EQ(part.height, 2);
  EXPECT_EQ(part.At(0, 0), kRed);
  // The picture's (3, 2) less the crop's corner (1, 1).
  EXPECT_EQ(part.At(2, 1), kRed);
  EXPECT_EQ(part.At(1, 0), 0u);

  Image other = img;
  EXPECT_TRUE(Same(img, other, Whole(img)));
  other.pixels[4] = kRed;  // (4, 0)
  EXPECT_FALSE(Same(img, other, Whole(img)));
  // Column 4, where the changed pixel lies, is outside this rectangle.
  EXPECT_TRUE(Same(img, other, Rect{0, 0, 3, 3}));
}

}  // namespace
}  // namespace imgcheck

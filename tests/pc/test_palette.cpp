// The colours of the PC as its monitors showed them: the 16 text colours of
// the text screen and the 256 colour registers at start-up. The expected
// values are the PC's own, written out here, not taken from the tables of
// the program.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "pc/crt.h"
#include "pc/machine.h"
#include "pc/png_shot.h"
#include "reset.h"

namespace {

struct Rgb {
  int r, g, b;
};

// Black, blue, green, cyan, red, magenta, brown, light grey, then the
// bright eight (brown is dark yellow with half its green).
constexpr Rgb kPcColours[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

Rgb PixelAt(const std::vector<std::uint8_t>& rgb, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * kTextCols * 8 + x) * 3;
  return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

void ExpectColour(const Rgb& got, const Rgb& want, int attr) {
  EXPECT_EQ(got.r, want.r) << "attribute " << attr;
  EXPECT_EQ(got.g, want.g) << "attribute " << attr;
  EXPECT_EQ(got.b, want.b) << "attribute " << attr;
}

// Every attribute of the first 128 (the blink bit left alone) on a cell of
// its own: a full block shows the foreground, a blank the background.
TEST(TextColours, EveryForegroundAndBackgroundAsThePcShowedThem) {
  ResetAllState();
  std::uint8_t* vram = VideoMemory();
  for (int attr = 0; attr < 128; ++attr) {
    vram[attr * 4] = 0xDB;  // full block
    vram[attr * 4 + 1] = static_cast<std::uint8_t>(attr);
    vram[attr * 4 + 2] = ' ';
    vram[attr * 4 + 3] = static_cast<std::uint8_t>(attr);
  }
  std::vector<std::uint8_t> rgb;
  pc::TextScreenRgb(rgb);
  for (int attr = 0; attr < 128; ++attr) {
    const int cell = attr * 2;
    const int x = (cell % kTextCols) * 8, y = (cell / kTextCols) * 16;
    ExpectColour(PixelAt(rgb, x + 3, y + 7), kPcColours[attr & 15], attr);
    ExpectColour(PixelAt(rgb, x + 8 + 3, y + 7), kPcColours[attr >> 4], attr);
  }
}

// The colour registers at start-up, 6 bits a channel: the 16 text colours,
// a grey ramp, nine circles of 24 hues (three brightnesses, three
// saturations each), then black.
TEST(StartUpPalette, TheVgaRegistersAtPowerOn) {
  ResetAllState();
  const auto& dac = pc::M().dac;
  auto reg = [&](int i) { return Rgb{dac[i * 3], dac[i * 3 + 1], dac[i * 3 + 2]}; };
  for (int i = 0; i < 16; ++i)
    ExpectColour(reg(i), {kPcColours[i].r >> 2, kPcColours[i].g >> 2, kPcColours[i].b >> 2}, i);
  constexpr int kGrey[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) ExpectColour(reg(16 + i), {kGrey[i], kGrey[i], kGrey[i]}, 16 + i);
  struct Entry {
    int index;
    Rgb rgb;
  };
  const Entry entries[] = {
      {32, {0, 0, 63}},   {33, {16, 0, 63}},   {36, {63, 0, 63}},   {39, {63, 0, 16}}, {40, {63, 0, 0}},
      {43, {63, 47, 0}},  {44, {63, 63, 0}},   {48, {0, 63, 0}},    {52, {0, 63, 63}}, {55, {0, 16, 63}},
      {56, {31, 31, 63}}, {64, {63, 31, 31}},  {80, {45, 45, 63}},  {104, {0, 0, 28}}, {176, {0, 0, 16}},
      {200, {8, 8, 16}},  {224, {11, 11, 16}}, {247, {11, 12, 16}}, {248, {0, 0, 0}},  {255, {0, 0, 0}},
  };
  for (const Entry& e : entries) ExpectColour(reg(e.index), e.rgb, e.index);
}

}  // namespace

// Saving the picture as an uncompressed 8-bit Windows bitmap.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/rt.h"
#include "model/values.h"
#include "pc/graph.h"

// The 54-byte file and info header, fields in file order.
struct TBMPHeader {
  std::uint32_t SizeBMP = 0;
  std::uint32_t OffBits = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  Word BitCount = 8;
};

inline constexpr int kBmpHeaderSize = 54;

// The header of a rectangle l pixels wide and h high with nColors palette
// entries (16 or 256).
TBMPHeader BmpHeader(int l, int h, int nColors);
// Serialises the header as stored in the file.
std::array<Byte, kBmpHeaderSize> BmpHeaderBytes(const TBMPHeader& h);
// Filler columns that make a row of l pixels a multiple of four bytes.
int BmpFiller(int l);

// The three ways of writing a pixel.
enum class BmpMode { Screen, BlackOnWhite, WhiteOnBlack };
BmpMode BmpModeOf(BmpColours colours);
// The mode a file's word names.
BmpMode BmpModeOf(std::string_view word);
Byte BmpPixel(int screen_colour, BmpMode m);

// Asks for the file name on the line (xi, yi) and saves the rectangle w.
void SaveAsBMP(const ViewPortType& w, Integer xi, Integer yi, std::string_view dir, std::string_view name);
// Writes the rectangle to FName; Info shows the progress on (xi, yi).
// A failed write is run-time failure 101 or the file system's code.
void Scr2Bmp(Integer x1, Integer y1, Integer x2, Integer y2, std::string_view FName, bool Info, Integer xi, Integer yi,
             BmpMode mode);

// The bytes of the BMP file Scr2Bmp writes for the rectangle w (no
// progress shown), for writers that name files by host paths.
std::string BmpImage(const ViewPortType& w, BmpMode mode);

// The default name of an output file: name in dir, its extension replaced.
std::string OutputDefaultName(std::string_view dir, std::string_view name, std::string_view ext);
// Progress figure of the output loops: the remaining share of the rows.
void ShowRemaining(Integer xi, Integer yi, std::size_t msg_len, long long percent);

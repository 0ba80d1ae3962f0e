// The raster graphics device: viewports that always clip, 16 or 256 colours,
// lines, bars and polygons with 8x8 fill patterns, 8x8 text, image blocks
// copied back exactly or XORed, pixel reading.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rt.h"

struct ViewPortType {
  Integer x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool Clip = true;
};

struct PointType {
  Integer X = 0, Y = 0;
};

struct PaletteType {
  Byte Size = 16;
  ShortInt Colors[16] = {};
};

using FillPatternType = std::array<Byte, 8>;  // row bytes, bit 7 leftmost

// Driver numbers.
inline constexpr Integer kDrvEGA = 3;
inline constexpr Integer kDrvVGA = 9;
// Write modes of PutImage.
inline constexpr int CopyPut = 0;
inline constexpr int XORPut = 1;
// Fill styles.
inline constexpr int SolidFill = 1;
inline constexpr int UserFill = 12;

// Result codes of GraphResult.
inline constexpr Integer grOk = 0;
inline constexpr Integer grFileNotFound = -3;
inline constexpr Integer grInvalidDriver = -4;
inline constexpr Integer grInvalidMode = -10;
inline constexpr Integer grError = -11;

// Installs a driver by name ("VESA16", "SVGA256"); returns its number, or
// -11 when the table is full.
Integer InstallUserDriver(std::string_view name);
// Opens the mode; reads the driver file from path (a DOS path).
void InitGraph(Integer& driver, Integer& mode, std::string_view path);
Integer GraphResult();
void CloseGraph();
bool GraphActive();

Integer GetMaxX();
Integer GetMaxY();
int GetMaxColorCount();  // 16 or 256

void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
void GetViewSettings(ViewPortType& vp);
void ClearViewPort();
void ClearDevice();

void SetColor(int c);
int GetColor();
void SetBkColor(int c);
void SetFillStyle(int pattern, int color);
void SetFillPattern(const FillPatternType& pattern, int color);

void Line(int x1, int y1, int x2, int y2);
void Rectangle(int x1, int y1, int x2, int y2);
void Bar(int x1, int y1, int x2, int y2);
void FillPoly(int n, const PointType* pts);
void PutPixel(int x, int y, int color);
int GetPixel(int x, int y);
void OutTextXY(int x, int y, std::string_view text);  // CP866, 8x8 cells

// Image blocks: 16-colour modes use a 4-byte header (width-1, height-1 as
// 16-bit words) and one byte per pixel too; 256-colour modes a 4-byte header
// then one byte per pixel, row by row.
Word ImageSize(int x1, int y1, int x2, int y2);
void GetImage(int x1, int y1, int x2, int y2, std::vector<Byte>& block);
void PutImage(int x, int y, const std::vector<Byte>& block, int mode);

void GetPalette(PaletteType& p);

namespace pc {
// The framebuffer of the current graphics mode, one byte per pixel.
struct FrameBuffer {
  int width = 0, height = 0, colours = 16;
  std::vector<std::uint8_t> pixels;  // width*height colour indices
};
const FrameBuffer& Frame();
// The RGB of a colour index as the display shows it (8 bits per channel).
void ColourRGB(int index, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b);
void ResetGraphics();
}  // namespace pc

// The raster graphics device: viewports that always clip, 16 or 256 colours,
// lines, bars and polygons with 8x8 fill patterns, 8x8 text, image blocks
// copied back exactly or XORed, pixel reading.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/rt.h"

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

// Driver numbers; the installed drivers "SVGA256" and "VESA16" get 33 and 34.
inline constexpr Integer kDrvDetect = 0;
inline constexpr Integer kDrvEGA = 3;
inline constexpr Integer kDrvVGA = 9;
inline constexpr Integer kDrvSVGA256 = 33;
inline constexpr Integer kDrvVESA16 = 34;
// Write modes of PutImage.
inline constexpr int CopyPut = 0;
inline constexpr int XORPut = 1;
// Fill styles.
inline constexpr int EmptyFill = 0;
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
// Opens the mode; reads the driver file from path (a DOS path). On failure
// driver is set to the error code, which GraphResult also reports.
void InitGraph(Integer& driver, Integer& mode, std::string_view path);
// The result of the last failing operation (grOk if none); reading resets it.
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
// 16-colour modes: colour 0 shows as palette colour c.
void SetBkColor(int c);
int GetBkColor();
void SetFillStyle(int pattern, int color);
void SetFillPattern(const FillPatternType& pattern, int color);

// Endpoints inclusive; the same pixels whichever end comes first.
void Line(int x1, int y1, int x2, int y2);
void Rectangle(int x1, int y1, int x2, int y2);
void Bar(int x1, int y1, int x2, int y2);
// Inside in the fill, then the closed outline in the line colour.
void FillPoly(int n, const PointType* pts);
// The inside alone, without the outline.
void FillPolyInside(int n, const PointType* pts);
void PutPixel(int x, int y, int color);
int GetPixel(int x, int y);
// CP866, 8x8 cells; set bits in the line colour, the rest untouched. A
// character is drawn only when its whole cell lies in the viewport.
void OutTextXY(int x, int y, std::string_view text);

// Image blocks, in every mode: a 4-byte header (width-1, height-1 as
// little-endian 16-bit words) then one byte per pixel, row by row.
// ImageSize is 0 (and GraphResult grError) for a block above 65535 bytes;
// GetImage sizes the vector itself, so such blocks still work.
Word ImageSize(int x1, int y1, int x2, int y2);
void GetImage(int x1, int y1, int x2, int y2, std::vector<Byte>& block);
// Clipped to the viewport; mode CopyPut or XORPut.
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

// A character as OutTextXY drew it, for front-ends that show the screen's
// texts as characters. The device remembers every character cell it drew
// and forgets it once later drawing has changed any pixel of that cell, so
// a remembered character is always what the screen shows there.
struct ScreenChar {
  int x = 0, y = 0;         // top-left pixel of the 8x8 cell
  std::uint8_t code = 0;    // CP866
  std::uint8_t colour = 0;  // the text colour
  std::uint8_t back = 0;    // the colour of most of the cell's other pixels
};
// The remembered characters still as drawn, top to bottom, left to right.
const std::vector<ScreenChar>& ScreenTexts();

// One mode of a driver file: a text table whose first line is the magic
// line, then one "name mode width height colours" line per mode ("#" starts
// a comment line).
inline constexpr std::string_view kDriverMagic = "ZERK graphics driver 1";
struct DriverMode {
  std::string name;
  int mode = 0, width = 0, height = 0, colours = 0;
};
// False when the text is not such a table (wrong magic, malformed line,
// a size outside 1..4096 or colours other than 16 or 256).
bool ParseDriverTable(std::string_view text, std::vector<DriverMode>& modes);
}  // namespace pc

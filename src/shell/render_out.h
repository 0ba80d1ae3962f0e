// The outputs of the batch render, chosen by the name's extension: the work
// menu's BMP, a palette PNG straight from the frame, the picture as SVG, and
// the joined isolines (or a tone picture's cells) as GeoJSON and CSV.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GrphScr/bmp.h"
#include "contour/isojoin.h"
#include "platform/graph.h"
#include "shell/render.h"

// An output that could not be written, with the reason.
struct OutputFailure {
  std::string text;
};

// Writes the file whole or not at all (through the program's file layer).
// Throws OutputFailure.
void WriteWhole(const std::string& path, const std::string& bytes);

// The colour of screen colour index c in a colour mode, 8 bits per channel:
// the 6-bit colour register scaled exactly (63 -> 255).
struct Rgb8 {
  std::uint8_t r = 0, g = 0, b = 0;
};
Rgb8 PictureColour(int c, BmpMode mode);
// A CP866 text as the UTF-8 text of an XML element.
std::string XmlText(const std::string& cp866_text);
std::uint8_t Scale6To8(int v);

// The picture window w of the frame as a palette PNG: 4 bits per pixel
// when the picture's indices all fit 16 colours, else 8; each pixel as
// scale by scale pixels.
std::string PicturePng(const ViewPortType& w, BmpMode mode, int scale);
class TextOut;
// The picture in w as SVG at the window's pixel size: outline, grid lines
// and each joined isoline as one path with its level, or the tone cells
// with the dot patterns; legend beside it when asked.
struct PictureExtrasType;
struct LabelType;
void WriteSvg(TextOut& out, const ViewPortType& w, BmpMode mode, bool legend, const IsoLinesType& lines,
              const PictureExtrasType& x, const std::vector<LabelType>& labels);
// The joined isolines in the grid's own coordinates (as in the XY file) and
// the outline; for the tone picture its cells with their bands.
void WriteGeoJson(TextOut& out, const IsoLinesType& lines);
// level,index,line,point,x,y per point; a closed line repeats its first
// point at the end. For the tone picture each cell is a closed line of its
// band (level = the band's lower limit, index = band 1..8).
void WriteCsv(TextOut& out, const IsoLinesType& lines);
// The same, whole in a string.
std::string PictureSvg(const ViewPortType& w, BmpMode mode, bool legend, const IsoLinesType& lines);
std::string PictureGeoJson(const IsoLinesType& lines);
std::string PictureCsv(const IsoLinesType& lines);

// Draws nothing more: writes the output of o for the picture in w (the
// picture on the screen, the loaded grid and levels).
void WriteRenderOutput(const RenderOptions& o, const ViewPortType& w);

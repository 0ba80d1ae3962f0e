// The SVG of the batch render: the picture as vectors at the window's pixel
// size, which overlays the BMP.
#pragma once

#include <string>
#include <vector>

#include "contour/isojoin.h"
#include "graphics_toolkit/bmp.h"
#include "pc/aspect.h"
#include "pc/graph.h"

class TextOut;
struct PictureExtrasType;
struct LabelType;

// The outline, the grid lines and each joined isoline as one path with its
// level, or the tone cells with the dot patterns; the legend beside it when
// asked; what the extras add. Its width and height show it at the pixel
// aspect given, its viewBox stays in pixels.
void WriteSvg(TextOut& out, const ViewPortType& w, BmpMode mode, bool legend, const IsoLinesType& lines,
              const PictureExtrasType& x, const std::vector<LabelType>& labels, pc::PixelAspect aspect = {});
// The same without extras, whole in a string.
std::string PictureSvg(const ViewPortType& w, BmpMode mode, bool legend, const IsoLinesType& lines,
                       pc::PixelAspect aspect = {});

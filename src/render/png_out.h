// The PNG of the batch render: the picture window of the frame as a palette
// PNG.
#pragma once

#include <string>

#include "graphics_toolkit/bmp.h"
#include "pc/aspect.h"
#include "pc/graph.h"

// 4 bits per pixel when the picture's indices all fit 16 colours, else 8;
// each pixel as scale by scale pixels; a pixel aspect other than square
// goes into the file (pHYs) for viewers to show the pixels at that shape.
// A failure of libpng is a pc::PngFailure.
std::string PicturePng(const ViewPortType& w, BmpMode mode, int scale, pc::PixelAspect aspect = {});

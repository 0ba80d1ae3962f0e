// The GeoJSON of the batch render: the joined isolines in the grid's own
// coordinates (as in the XY file) and the outline; for the tone picture its
// cells with their bands.
#pragma once

#include <string>

#include "contour/isojoin.h"

class TextOut;

void WriteGeoJson(TextOut& out, const IsoLinesType& lines);
// The same, whole in a string.
std::string PictureGeoJson(const IsoLinesType& lines);

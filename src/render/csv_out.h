// The CSV of the batch render: level,index,line,point,x,y per point; a
// closed line repeats its first point at the end. For the tone picture each
// cell is a closed line of its band (level = the band's lower limit, index
// = band 1..8).
#pragma once

#include <string>

#include "contour/isojoin.h"

class TextOut;

void WriteCsv(TextOut& out, const IsoLinesType& lines);
// The same, whole in a string.
std::string PictureCsv(const IsoLinesType& lines);

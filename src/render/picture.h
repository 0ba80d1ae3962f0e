// What the outputs of the batch render share: the picture's colours, its
// style, the nodes of the grid and their places, and texts in XML.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics_toolkit/bmp.h"
#include "pc/graph.h"

// The colour of screen colour index c in a colour mode, 8 bits per channel:
// the 6-bit colour register scaled exactly (63 -> 255).
struct Rgb8 {
  std::uint8_t r = 0, g = 0, b = 0;
};
Rgb8 PictureColour(int c, BmpMode mode);
std::uint8_t Scale6To8(int v);
// "#rrggbb".
std::string Hex(const Rgb8& c);
// A CP866 text as the UTF-8 text of an XML element.
std::string XmlText(const std::string& cp866_text);

// The style drawn is the isoline picture.
bool IsolineStyle();
// The element of node (i, j).
int Node(int i, int j);
// The outline of the grid as one closed ring of node elements (the first
// repeated at the end): first row, last column, last row, first column.
std::vector<int> OutlineNodes();
// Window pixel of a node as the picture maps it.
PointType NodePixel(int k);
// A point in the grid's own coordinates as a JSON pair.
void PutWorld(std::string& s, double x, double y);
void PutNodeWorld(std::string& s, int k);

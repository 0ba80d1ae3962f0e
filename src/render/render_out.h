// The outputs of the batch render, chosen by the name's extension: the work
// menu's BMP, a palette PNG straight from the frame, the picture as SVG, and
// the joined isolines (or a tone picture's cells) as GeoJSON and CSV; one
// file of each kind (png_out, svg_out, geojson_out, csv_out).
#pragma once

#include <cstddef>
#include <optional>

#include "pc/graph.h"
#include "render/options.h"

// Draws nothing more: writes the output of o for the picture in w (the
// picture on the screen, the loaded grid and levels). The number of joined
// isolines it holds, for the outputs made of them (SVG, GeoJSON and CSV of
// an isoline picture).
std::optional<std::size_t> WriteRenderOutput(const RenderOptions& o, const ViewPortType& w);

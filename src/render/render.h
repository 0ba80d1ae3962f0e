// Batch rendering without the menus: a picture task (PCT) or a grid and a
// function file with the settings of the style and configuration menus as
// options; the data loaded, the picture drawn headless with the code of the
// interactive program and written by the output name's extension: the work
// menu's BMP, a palette PNG of the same picture, an SVG of it, or the
// joined isolines as GeoJSON or CSV. No box, no key, no question.
#pragma once

#include <string>

#include "render/options.h"

// Reads the options after the word "render"; 0 to go on, -1 after --help,
// 2 with a message on stderr for a bad command line.
int ParseRenderArgs(int argc, char** argv, int first, RenderOptions& o);
// The first problem of a parsed command line as one English sentence that
// names the option and what it allows; empty when there is none.
std::string CheckRenderOptions(const RenderOptions& o);

// Loads the data of o and draws its picture on the (headless) graphics
// screen, as "Построить" would. The frontend and the message hook are the
// caller's (RenderMain sets them). Throws RenderFailure.
void RenderPicture(const RenderOptions& o);

// Runs the render; the exit code (0 when the output was written).
int RenderMain(const RenderOptions& o);

// The help text of zerk render.
std::string RenderUsage();

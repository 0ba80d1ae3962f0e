// The terminal front-end: the text screen cell for cell through ncursesw,
// the graphics screen as sixel graphics (libsixel) where the terminal has
// them, else as Unicode half blocks scaled to the terminal.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "front/text_layout.h"
#include "pc/graph.h"
#include "pc/machine.h"

namespace front {

// The front-end on the terminal of standard input and output; null with a
// sentence in error when there is none.
std::unique_ptr<pc::Frontend> CreateTty(std::string& error);
// Ends curses and puts the terminal back as it was found; idempotent.
void TtyRestore();
// The same from a signal handler (only async-signal-safe calls).
void TtyEmergencyRestore();

// --- pieces of the presentation, pure for the tests ---------------------

// The xterm 256-colour index nearest to an RGB colour (the fixed colour cube
// and grey ramp, not the 16 themeable colours).
int NearestXterm256(std::uint8_t r, std::uint8_t g, std::uint8_t b);

// The framebuffer resampled to dst_w x dst_h colour indices. Enlarging takes
// the nearest pixel; shrinking gives each target pixel the most frequent
// non-background colour of its source block, so that one-pixel lines stay
// visible.
std::vector<std::uint8_t> Resample(const pc::FrameBuffer& fb, int dst_w, int dst_h);

}  // namespace front

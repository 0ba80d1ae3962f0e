// The steps of a graphics phase shared by the interactive run and the batch
// renderer.
#pragma once

// The graphics parameters from the settings after a successful load:
// driver, mode, driver path, base vertical factor, ticks, and sf when the
// position is not kept.
void SetGraphPhaseParams();
// In the open graphics mode: the picture window, its frame with the caption
// " Построить " and the placement (kept from a PCT file when it can still
// map the grid, else fitted afresh).
void PlacePicture();

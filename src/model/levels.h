// Level rules: the most levels a driver allows, the generated level table,
// the zero level and the band limits of the tone picture.
#pragma once

#include <string_view>

#include "model/state.h"

// nISOmax from Drv, by the driver table (60 for a name outside it).
void SetnISOmax();
Integer nISOmaxFor(std::string_view Drv);

// Entry k of LevISO; outside 1..100 is a range failure.
Real& LevAt(Integer k);

// The number in a level text; "AUTO" or a text that is no number counts 0.
Real LevelValue(std::string_view text);

// minF, maxF, zeroF and LevISO[1..nISO] from minFF, maxFF and the texts
// mnLv, mxLv, zrLv. A single level (nISO = 1) is minF.
void GetLevels();

// Bnd[0..8] from the tone-picture cell values in F (cell (i, j) at element
// (j-1)*(nX-1)+i) or the given texts when they are not "AUTO".
void SetBnd(std::string_view mnLv, std::string_view mxLv);

// The level update at the end of a successful load in the isoline or tone
// style: generated levels unless edited by hand (then only the AUTO zero
// level is recomputed), and the band limits for the tone picture.
void UpdateLevels();

// Moving image blocks over the picture and placing typed text.
#pragma once

#include <string_view>
#include <vector>

#include "core/rt.h"
#include "pc/graph.h"

// Drags BitMap (top left R, size dL) over w; returns Enter or Esc (0 when
// dL.Y is negative). Put: 0 copy, 1 XOR; Ins toggles it when ChngPut.
char MoveBitMap(PointType& R, PointType dL, const std::vector<Byte>& BitMap, Word& Put, bool ChngPut,
                const ViewPortType& w, Integer Nl, std::string_view St, Integer xi, Integer yi);
// The annotation loop over w, prompts at (xi, yi).
void Script(const ViewPortType& w, Integer xi, Integer yi);

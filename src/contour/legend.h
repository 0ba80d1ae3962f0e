// Level legends and isoline marking on the finished picture.
#pragma once

#include <string>

#include "core/rt.h"
#include "pc/graph.h"

// Menu text of level i: the number in two columns, ": ", the value.
std::string LevelItemText(int i, Real value);
// The tone legend's number text of a band limit.
std::string BandLimitText(Single value);

void Levels(const ViewPortType& w);
void LevelsL(const ViewPortType& w);
void LevelsS(const ViewPortType& w);

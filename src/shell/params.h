// The graphics parameters of a load (pure).
#pragma once

#include <string_view>

#include "core/rt.h"
#include "model/values.h"

struct GraphParamsType {
  Integer grDriver = 0;
  Integer grMode = 0;
  Real sf0 = 1.0;
  Integer TicsX = 0;
  Integer TicsY = 0;
};

// sf0 for the output medium ScPr and the mode grMode.
Real BaseFactor(Output ScPr, Integer grMode);
// The parameters for the settings Drv and ScPr. A Drv outside the table
// leaves grDriver, grMode and (for printer output) the ticks as in p.
void SetGraphParams(std::string_view Drv, Output ScPr, GraphParamsType& p);

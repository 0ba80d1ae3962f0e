// The graphics parameters that follow from the driver and the output medium.
#include "shell/params.h"

#include "model/drivers.h"
#include "model/state.h"

Real BaseFactor(Output ScPr, Integer grMode) {
  const bool ega = grMode == 1;
  if (ScPr == Output::kScreenOnly) return ega ? 0.68 : 1.0;
  return ega ? 0.618 : 0.415;
}

void SetGraphParams(std::string_view Drv, Output ScPr, GraphParamsType& p) {
  const DriverRowType* row = FindDriver(Drv);
  if (row != nullptr) {
    p.grDriver = row->grDriver;
    p.grMode = row->grMode;
  }
  // Has to follow the table lookup, since the factor depends on the mode just taken from the row.
  p.sf0 = BaseFactor(ScPr, p.grMode);
  if (ScPr == Output::kScreenOnly) {
    p.TicsX = 0;
    p.TicsY = 0;
  } else if (row != nullptr) {
    p.TicsX = row->TicsX;
    // Scaled by the factor: with sf0 0.415, a width of 960 would give 398.4 / 13 = 30.6, rounded
    // to 31.
    p.TicsY = ToInt(Round(p.sf0 * row->width / 13));
  }
}

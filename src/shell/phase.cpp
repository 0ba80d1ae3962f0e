#include "shell/phase.h"

#include "contour/contour.h"
#include "core/lang.h"
#include "graphics_toolkit/gscr.h"
#include "model/state.h"
#include "pc/graph.h"
#include "shell/params.h"
#include "shell/state.h"

void SetGraphPhaseParams() {
  GraphParamsType p{gs.grDriver, gs.grMode, ctr.sf0, sh.TicsX, sh.TicsY};
  SetGraphParams(cfg.Drv, cfg.ScPr.Value(), p);
  gs.grDriver = p.grDriver;
  gs.grMode = p.grMode;
  gs.bgiPath = cfg.BGIdir;
  ctr.sf0 = p.sf0;
  if (cfg.SavePos == YesNo::kNo) trf.sf = ChkReal(cfg.Scl * p.sf0);
  sh.TicsX = p.TicsX;
  sh.TicsY = p.TicsY;
}

void PlacePicture() {
  SetGWnd(sh.gwnd00, 0, 0, ToInt(GetMaxX() - 120), ToInt(GetMaxY() - 30), true);
  SetColor(7);
  Pg(sh.gwnd00, lang::Tr(" Построить "_866), sh.TicsX, sh.TicsY);
  if (cfg.SavePos == YesNo::kNo) {
    SetImagePosition(trf.Op, trf.sl, trf.sf, sh.gwnd00, 0.8F, 0.1F, 0.1F);
    return;
  }
  // A position kept from a PCT file made for another grid or screen may not
  // map this grid: it is placed afresh as a new build would place it. The
  // kept vertical factor goes too: a small one would push the placed origin
  // itself out of the 16-bit range.
  if (!PositionMappable(trf.Op, trf.sl, trf.sf)) {
    Beep();
    trf.sf = ChkReal(cfg.Scl * ctr.sf0);
    SetImagePosition(trf.Op, trf.sl, trf.sf, sh.gwnd00, 0.8F, 0.1F, 0.1F);
  }
}

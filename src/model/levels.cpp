#include "model/levels.h"

#include "core/numtext.h"
#include "model/drivers.h"
#include "model/grid.h"

Integer nISOmaxFor(std::string_view Drv) {
  const DriverRowType* row = FindDriver(Drv);
  return row != nullptr ? row->nISOmax : kOtherDriverISOmax;
}

void SetnISOmax() { lev.nISOmax = nISOmaxFor(cfg.Drv); }

Real LevelValue(std::string_view text) {
  Real v = 0;
  if (text == words::kAuto || !ValReal(text, v)) return 0;
  return v;
}

namespace {

// A level value stored into a single. Its bound, a few long-double steps
// above the largest single, lets a bound computed from two extreme values
// round down to the largest single where the file readers' stricter check
// would fail.
Single ToLevelSingle(Extended x) {
  if (!(x <= 3.4028234663852886e38L && x >= -3.4028234663852886e38L)) throw RunError{kErrFloatOverflow};
  return static_cast<Single>(x);
}

}  // namespace

Real& LevAt(Integer k) {
  if (k < 1 || k > 100) throw RunError{kErrRange};
  return lev.LevISO[static_cast<std::size_t>(k)];
}

void GetLevels() {
  lev.minF = lev.mnLv == words::kAuto ? lev.minFF : ToLevelSingle(LevelValue(lev.mnLv));
  lev.maxF = lev.mxLv == words::kAuto ? lev.maxFF : ToLevelSingle(LevelValue(lev.mxLv));
  if (lev.zrLv == words::kAuto)
    lev.zeroF = ToLevelSingle((static_cast<Extended>(lev.minF) + lev.maxF) * 0.5L);
  else
    lev.zeroF = ToLevelSingle(LevelValue(lev.zrLv));
  const Extended mn = lev.minF, mx = lev.maxF;
  if (lev.nISO == 1) {  // no spacing for a single level: it is the minimum
    LevAt(1) = ChkReal(static_cast<double>(mn));
    return;
  }
  const Extended n1 = lev.nISO - 1;
  for (Integer k = 1; k <= lev.nISO; ++k) {
    Extended r = (1 - (k - 1) / n1) * mn + (k - 1) * mx / n1;
    LevAt(k) = ChkReal(static_cast<double>(r));
  }
}

void SetBnd(std::string_view mnLv, std::string_view mxLv) {
  Extended mn = 1e35, mx = -1e35;
  const long cells = static_cast<long>(grd.nX - 1) * (grd.nY - 1);
  if (grd.nX > 1 && grd.nY > 1 && grd.F != nullptr) {
    const long room = static_cast<long>(grd.F->size()) - 1;
    for (long e = 1; e <= cells && e <= room; ++e) {
      Extended v = (*grd.F)[static_cast<std::size_t>(e)];
      if (v < mn) mn = v;
      if (v > mx) mx = v;
    }
  }
  if (mnLv != words::kAuto) mn = LevelValue(mnLv);
  if (mxLv != words::kAuto) mx = LevelValue(mxLv);
  for (int k = 0; k <= 8; ++k)
    lev.Bnd[static_cast<std::size_t>(k)] = ToLevelSingle((1 - k / 8.0L) * mn + k * mx / 8.0L);
}

void UpdateLevels() {
  if (cfg.Stl == PictureStyle::kIsolines && lev.EditIso == LevelSection::kNotEdited) {
    GetLevels();
  } else if (lev.zrLv == words::kAuto && lev.nISO >= 1) {
    // An empty table (nISO 0, allowed in a PCT file) has no entry to take.
    lev.zeroF = ToLevelSingle((static_cast<Extended>(LevAt(1)) + LevAt(lev.nISO)) * 0.5L);
  }
  if (cfg.Stl == PictureStyle::kTone) SetBnd(lev.mnLv, lev.mxLv);
}

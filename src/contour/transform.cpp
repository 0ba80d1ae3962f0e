// Placement of the grid in the picture window and the screen transform.
#include <cmath>

#include "contour/contour.h"
#include "core/state_reset.h"
#include "model/grid.h"
#include "model/state.h"

ContourState ctr;

void ResetContour() { ctr = ContourState{}; }

void GetPoint(PointType& Rp, const PointType& Op, Single X, Single Y, Real sl, Real sf) {
  // Both results first: Rp may be the same record as Op.
  const Integer x = ToInt(Round(Op.X + sl * X));
  const Integer y = ToInt(Round(sf * (Op.Y - sl * Y)));
  Rp.X = x;
  Rp.Y = y;
}

namespace {

struct BoxType {
  Single minX, maxX, minY, maxY;
  bool empty;
};

BoxType GridBox() {
  BoxType b{1e35f, -1e35f, 1e35f, -1e35f, true};
  const auto& X = *grd.X;
  const auto& Y = *grd.Y;
  const int nX = grd.nX, nY = grd.nY;
  for (int i = 1; i <= nX; ++i) {
    for (int j = 1; j <= nY; ++j) {
      const int k = NodeIndex(i, j, nX);
      if (X[k] > b.maxX) b.maxX = X[k];
      if (X[k] < b.minX) b.minX = X[k];
      if (Y[k] > b.maxY) b.maxY = Y[k];
      if (Y[k] < b.minY) b.minY = Y[k];
      b.empty = false;
    }
  }
  return b;
}

// A scale that the 6-byte real holds and that is not zero.
bool ScaleFits(Real v) {
  const Real a = std::fabs(v);
  return a >= kRealMin && a <= kRealMax;
}

// The pixel value of one mapped coordinate rounds into the 16-bit range.
bool PixelFits(Real v) {
  if (!std::isfinite(v)) return false;
  const Real r = std::nearbyint(v);
  return r >= -32768.0 && r <= 32767.0;
}

// The scale that fits span pixels into the extent ext, or 0 when that
// direction does not limit the placement (no span, or a span so small that
// the scale would leave the real range).
Real LimitScale(Extended ext, Extended span) {
  if (!(span > 0)) return 0;
  const Extended s = ext / span;
  if (!RealFits(static_cast<Real>(s))) return 0;
  return ChkReal(static_cast<Real>(s));
}

}  // namespace

void SetImagePosition(PointType& Op, Real& sl, Real& sf, const ViewPortType& w, Single C, Single dx, Single dy) {
  BoxType b = GridBox();
  if (b.empty) b = BoxType{0, 0, 0, 0, true};
  const Extended wx = w.x2 - w.x1;
  const Extended wy = w.y2 - w.y1;
  const Real slx = LimitScale(wx * C, static_cast<Extended>(b.maxX) - b.minX);
  const Real sly = LimitScale(wy * C, static_cast<Extended>(sf) * (static_cast<Extended>(b.maxY) - b.minY));
  if (slx == 0 && sly == 0) {
    sl = 1.0;
  } else if (slx == 0) {
    sl = sly;
  } else if (sly == 0) {
    sl = slx;
  } else {
    sl = sly < slx ? sly : slx;
  }
  const Extended ox = wx * dx - static_cast<Extended>(sl) * b.minX;
  const Extended oy = wy * dy / sf + static_cast<Extended>(sl) * b.maxY;
  Op.X = ToInt(Round(static_cast<double>(ox)));
  Op.Y = ToInt(Round(static_cast<double>(oy)));
}

bool PositionMappable(const PointType& Op, Real sl, Real sf) {
  if (!ScaleFits(sl) || !ScaleFits(sf)) return false;
  const BoxType b = GridBox();
  if (b.empty) return true;
  // The mapping is monotonic in each coordinate, so the box corners bound
  // every node pixel.
  for (Single x : {b.minX, b.maxX})
    if (!PixelFits(Op.X + sl * x)) return false;
  for (Single y : {b.minY, b.maxY})
    if (!PixelFits(sf * (Op.Y - sl * y))) return false;
  return true;
}

namespace {
[[maybe_unused]] const bool kStateReset = rt::RegisterStateReset(rt::kRankContour, ResetContour);
}  // namespace

/*
 * Range checks that throw RunError instead of letting a value wrap. Reals become small integers
 * through Round, then ToInt or ToByte.
 */
#include "core/rt.h"

#include <cfloat>

double ChkReal(double x) {
  if (std::isnan(x) || std::fabs(x) > kRealMax) throw RunError{kErrFloatOverflow};
  if (std::fabs(x) < kRealMin) return 0.0;
  return x;
}

namespace {
long long Checked(long long v, long long lo, long long hi) {
  if (v < lo || v > hi) throw RunError{kErrRange};
  return v;
}
}  // namespace

Integer ToInt(long long v) { return static_cast<Integer>(Checked(v, -32768, 32767)); }
Byte ToByte(long long v) { return static_cast<Byte>(Checked(v, 0, 255)); }

Single ToSingle(Extended x) {
  // Written as a negated test so that NaN, which fails both comparisons, throws too.
  if (!(x <= FLT_MAX && x >= -FLT_MAX)) throw RunError{kErrFloatOverflow};
  return static_cast<Single>(x);
}

long long Round(double x) {
  if (!(std::fabs(x) < 2147483648.0)) throw RunError{kErrRange};
  // 2.5 gives 2 and 3.5 gives 4.
  return static_cast<long long>(std::nearbyint(x));  // default mode: halves to even
}

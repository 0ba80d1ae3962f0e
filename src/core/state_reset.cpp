#include "core/state_reset.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace rt {

namespace {

// Filled while the program's static objects are made, before main: a
// function's own static, so that it exists before the first registration.
std::vector<std::pair<int, StateResetFn>>& Resets() {
  static std::vector<std::pair<int, StateResetFn>> resets;
  return resets;
}

}  // namespace

bool RegisterStateReset(int rank, StateResetFn reset) {
  auto& r = Resets();
  const auto at = std::upper_bound(r.begin(), r.end(), rank, [](int k, const auto& e) { return k < e.first; });
  r.insert(at, {rank, reset});
  return true;
}

void ResetRegisteredState() {
  for (const auto& [rank, reset] : Resets()) reset();
}

}  // namespace rt

// Whole-number arithmetic that stops at the limits of a 32-bit integer instead of wrapping:
// a balance or a count at its largest stays there.
#pragma once

#include <algorithm>
#include <climits>

namespace glisse {

constexpr int SaturatingAdd(int value, int change) {
  const long long sum = static_cast<long long>(value) + change;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

}  // namespace glisse

#include "platform/race_clock.h"

#include <cmath>

namespace hooves::platform {

namespace {

// The clock runs as pace_scale * ln(1 + steps / pace_steps): about 13 ms for each of the first
// steps, under 1 ms per step after the first three thousand.
constexpr double pace_scale_seconds = 2.0;
constexpr double pace_steps = 150.0;

}  // namespace

std::chrono::microseconds race_clock(std::int16_t step) {
  if (step <= 1) return std::chrono::microseconds{0};
  const double seconds = pace_scale_seconds * std::log1p((step - 1) / pace_steps);
  return std::chrono::microseconds{static_cast<std::int64_t>(seconds * 1e6)};
}

}  // namespace hooves::platform

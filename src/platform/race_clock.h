#pragma once

#include <chrono>
#include <cstdint>

namespace hooves::platform {

// When a step of the race is due, counted from its first step. The wait per step shrinks as
// the race goes on, so a typical race (1 000 to 3 000 steps) takes about five seconds and the
// longest one possible (32 767 steps) about eleven.
std::chrono::microseconds race_clock(std::int16_t step);

}  // namespace hooves::platform

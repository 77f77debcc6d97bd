/*
 * Turns the screen's running bell total into the bells still to ring.
 */
#include "platform/bell_counter.h"

#include <algorithm>

namespace hooves::platform {

namespace {

constexpr std::uint64_t most_bells_at_once = 4;

}  // namespace

int bell_counter::due() {
  const std::uint64_t asked = screen_.beeps();
  const std::uint64_t ring = asked > rung_ ? std::min(asked - rung_, most_bells_at_once) : 0;
  // Bells over the cap are dropped, not kept: 10 new ones ring 4, and the next call starts from 0.
  rung_ = asked;
  return static_cast<int>(ring);
}

}  // namespace hooves::platform

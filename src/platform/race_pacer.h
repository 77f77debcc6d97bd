#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/pace_clock.h"

namespace hooves::platform {

// Holds each step of a race back until the race clock says it is due, and shows at most ten
// frames a second: a screen that draws slowly then skips frames, never steps.
class race_pacer {
 public:
  explicit race_pacer(pace_clock& clock) : clock_(clock) {}

  // Step 1 starts the race; show is called when the step's frame is due.
  void pace(std::int16_t step, const std::function<void()>& show);

  // The race's clock stops from hold until resume; the race then goes on from where it stood.
  void hold();
  void resume();

 private:
  pace_clock& clock_;
  pace_clock::time_point start_{};
  pace_clock::time_point last_frame_{};
  std::optional<pace_clock::time_point> held_since_;
};

}  // namespace hooves::platform

#pragma once

#include <chrono>

namespace hooves::platform {

// The time the race is paced by: the steady clock in the game, a clock set by hand in tests.
class pace_clock {
 public:
  using time_point = std::chrono::steady_clock::time_point;
  virtual ~pace_clock() = default;
  virtual time_point now() = 0;
  virtual void sleep_until(time_point due) = 0;
};

}  // namespace hooves::platform

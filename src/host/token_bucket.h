#pragma once

#include <chrono>

namespace hooves::host {

// A rate with a burst: `burst` takes at once, then `per_second` more each second. A seat's
// moves pass through one, so that a phone sends no more than a hand can.
class token_bucket {
 public:
  using clock = std::chrono::steady_clock;

  token_bucket(double per_second, double burst)
      : per_second_(per_second), burst_(burst), tokens_(burst) {}

  // Whether one more may pass now; one that may not costs nothing.
  bool take(clock::time_point now);

 private:
  double per_second_;
  double burst_;
  double tokens_;
  clock::time_point last_{};
  bool started_ = false;
};

}  // namespace hooves::host

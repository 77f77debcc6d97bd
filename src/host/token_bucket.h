#pragma once

#include <chrono>

namespace hooves::host {

// How many may pass: `at_once` in a burst, then `per_second` more each second.
struct rate {
  double per_second = 10;
  double at_once = 20;
};

// A rate kept: a seat's moves pass through one, so that a phone sends no more than a hand can.
class token_bucket {
 public:
  using clock = std::chrono::steady_clock;

  explicit token_bucket(rate r)
      : per_second_(r.per_second), burst_(r.at_once), tokens_(r.at_once) {}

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

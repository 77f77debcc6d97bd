/*
 * Refills by the time passed, up to the burst, and spends one token a call: at 10 a second, 0.1 s
 * earns one.
 */
#include "host/token_bucket.h"

#include <algorithm>

namespace hooves::host {

bool token_bucket::take(clock::time_point now) {
  if (started_ && now > last_) {
    const std::chrono::duration<double> since = now - last_;
    tokens_ = std::min(burst_, tokens_ + since.count() * per_second_);
  }
  if (!started_ || now > last_) last_ = now;
  started_ = true;
  if (tokens_ < 1) return false;
  tokens_ -= 1;
  return true;
}

}  // namespace hooves::host

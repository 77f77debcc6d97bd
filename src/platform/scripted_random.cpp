/*
 * Hands out the scripted numbers first, just as they were given, then numbers computed from a
 * 64-bit state if a seed was supplied.
 */
#include "platform/scripted_random.h"

#include <stdexcept>
#include <string>

namespace hooves::platform {

scripted_random::scripted_random(std::uint64_t fallback_seed) : fallback_state_(fallback_seed) {}

double scripted_random::random_fraction() {
  ++taken_;
  if (!values_.empty()) {
    const double r = values_.front();
    values_.pop_front();
    return r;
  }
  if (!fallback_state_) {
    // taken_ already counts this failed draw, hence the minus one.
    throw std::logic_error("the random script ran out after " + std::to_string(taken_ - 1) +
                           " numbers");
  }
  // splitmix64: small, fast and good enough for scripted games.
  std::uint64_t z = (*fallback_state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  // The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53 and 1.0 is never
  // reached.
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

scripted_random& scripted_random::then(std::initializer_list<double> values) {
  values_.insert(values_.end(), values);
  return *this;
}

scripted_random& scripted_random::then(double value) {
  values_.push_back(value);
  return *this;
}

}  // namespace hooves::platform

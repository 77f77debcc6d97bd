#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <optional>

#include "platform/random_source.h"

namespace hooves::platform {

// Random numbers handed out in order; when the script is used up, a seeded generator takes
// over if one was given, otherwise running out is an error.
class scripted_random final : public random_source {
 public:
  scripted_random() = default;
  explicit scripted_random(std::uint64_t fallback_seed);
  double random_fraction() override;
  scripted_random& then(std::initializer_list<double> values);
  scripted_random& then(double value);
  std::size_t left() const { return values_.size(); }
  std::uint64_t taken() const { return taken_; }

 private:
  std::deque<double> values_;
  std::optional<std::uint64_t> fallback_state_;
  std::uint64_t taken_ = 0;
};

}  // namespace hooves::platform

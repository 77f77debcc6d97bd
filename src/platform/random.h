#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "platform/services.h"
#include "platform/twister.h"

namespace hooves::platform {

double random_fraction(services& io);

// floor(x + 0.5) as a 16-bit game integer.
std::int16_t round_real(double x);

// The game's random source: a Mersenne Twister seeded from the system's entropy.
class seeded_random final : public random_source {
 public:
  seeded_random();
  explicit seeded_random(std::uint64_t seed) : engine_(seed) {}
  double random_fraction() override;
  std::string state() const override;
  bool restore(std::string_view text) override;

 private:
  twister engine_;
  std::uniform_real_distribution<double> uniform_{0.0, 1.0};
};

}  // namespace hooves::platform

#include "screen/random.h"

#include <cmath>

namespace hooves::screen {

double random_fraction(platform& io) {
  return io.random.random_fraction();
}

std::int16_t round_real(double x) {
  return static_cast<std::int16_t>(static_cast<std::int64_t>(std::floor(x + 0.5)));
}

seeded_random::seeded_random() {
  std::random_device entropy;
  std::seed_seq seed{entropy(), entropy(), entropy(), entropy()};
  engine_.seed(seed);
}

double seeded_random::random_fraction() {
  // The distribution may round up to 1.0 on rare draws; keep the promise of [0, 1).
  double r = uniform_(engine_);
  while (r >= 1.0)
    r = uniform_(engine_);
  return r;
}

}  // namespace hooves::screen

#include "platform/random.h"

#include <algorithm>
#include <cmath>

namespace hooves::platform {

double random_fraction(services& io) {
  return io.random.random_fraction();
}

std::int16_t round_real(double x) {
  return static_cast<std::int16_t>(static_cast<std::int64_t>(std::floor(x + 0.5)));
}

namespace {

twister from_entropy() {
  std::random_device entropy;
  std::seed_seq seed{entropy(), entropy(), entropy(), entropy()};
  return twister(seed);
}

}  // namespace

seeded_random::seeded_random() : engine_(from_entropy()) {}

double seeded_random::random_fraction() {
  // The distribution may round up to 1.0 on rare draws; keep the promise of [0, 1).
  double r = uniform_(engine_);
  while (r >= 1.0)
    r = uniform_(engine_);
  return r;
}

std::string seeded_random::state() const {
  return engine_.state();
}

bool seeded_random::restore(std::string_view text) {
  // The engine's text is its state words (and its place among them), each a decimal number;
  // nothing else is taken.
  std::optional<twister> taken = twister::from_state(text);
  if (!taken) return false;
  engine_ = *taken;
  return true;
}

}  // namespace hooves::platform

#include "screen/random.h"

#include <algorithm>
#include <cmath>
#include <sstream>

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

std::string seeded_random::state() const {
  std::ostringstream out;
  out << engine_;
  return out.str();
}

bool seeded_random::restore(std::string_view text) {
  // The engine's text is its state words (and, in some libraries, its place among them), each
  // a decimal number; nothing else is taken.
  if (!std::all_of(text.begin(), text.end(),
                   [](char c) { return c == ' ' || (c >= '0' && c <= '9'); })) {
    return false;
  }
  std::istringstream words{std::string(text)};
  std::size_t count = 0;
  bool any_set = false;
  for (std::uint64_t word = 0; words >> word;) {
    any_set = any_set || (word != 0 && count < std::mt19937_64::state_size);
    ++count;
  }
  constexpr std::size_t state_words = std::mt19937_64::state_size;
  // A state of zeros draws 0 for ever, and a race would never end.
  if (!words.eof() || count < state_words || count > state_words + 1 || !any_set) return false;
  std::istringstream in{std::string(text)};
  std::mt19937_64 taken;
  in >> taken;
  if (in.fail()) return false;
  engine_ = taken;
  return true;
}

}  // namespace hooves::screen

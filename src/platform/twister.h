#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace hooves::platform {

// The 64-bit Mersenne Twister, draw for draw the standard library's std::mt19937_64, with its
// state written and read as the same decimal words without the C++ streams: the page's program
// would carry the streams and their locales for nothing else, a third of its size.
class twister {
 public:
  using result_type = std::uint64_t;
  static constexpr std::size_t state_size = 312;

  explicit twister(result_type seed);
  explicit twister(std::seed_seq& seed);
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return ~result_type{0}; }
  result_type operator()();

  // The state words in order, then the place of the next: as libstdc++ writes the engine.
  std::string state() const;
  // A state as state() writes it, or as libc++ writes the engine (its words from the next to
  // be used); nothing when the text is not one.
  static std::optional<twister> from_state(std::string_view text);

 private:
  twister() = default;
  void twist();

  std::array<result_type, state_size> words_{};
  std::size_t next_ = 0;
};

}  // namespace hooves::platform

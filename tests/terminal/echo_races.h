#pragma once

#include <cstdint>

namespace hooves::terminal_testing {

// The steps of the races the key echo runs: a short one on "r", one of a typical length on "l",
// whose time the tests hold to the race clock.
inline constexpr std::int16_t short_echo_race = 150;
inline constexpr std::int16_t typical_echo_race = 2000;

}  // namespace hooves::terminal_testing

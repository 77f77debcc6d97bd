#pragma once

#include <array>

#include "records/values.h"

namespace hooves::records {

// The numbers the rules of the game are made of, read by the store's rules, the betting turn,
// the opening lay-out and the race alike.

// The betting units a player may choose, in the order the unit menu lists them, and the one a
// player bets in before choosing.
inline constexpr std::array<dollars, 4> betting_units = {2, 10, 20, 100};
inline constexpr dollars default_bet_unit = 2;
// The house's limit on the stake of one bet.
inline constexpr dollars house_limit = 100;
// The track's columns: every horse starts in the first and has finished in the last.
inline constexpr game_int start_column = 1;
inline constexpr game_int finish_column = 25;
// Race speeds are held between these.
inline constexpr speed_value slowest_race_speed = 50;
inline constexpr speed_value fastest_race_speed = 99;

}  // namespace hooves::records

#pragma once

#include <cstdint>
#include <optional>

#include "game/game.h"
#include "records/values.h"

namespace hooves::race {

using records::entry_number;
using records::game_int;
using records::post_number;
using records::speed_value;
using records::stable_number;

inline constexpr speed_value slowest_race_speed = 50;
inline constexpr speed_value fastest_race_speed = 99;
inline constexpr std::uint8_t trend_up = 30;    // a triangle pointing up
inline constexpr std::uint8_t trend_down = 31;  // a triangle pointing down
inline constexpr std::uint8_t trend_none = ' ';

// A random integer from 1 to k: (round_real(r * k) mod k) + 1, the value k folding back to 1.
game_int random_integer(game& g, game_int k);

// Draws the next field: five horses, their race speeds, their outings and all the odds.
void new_field(game& g);
void enter_horse(game& g, post_number post);
void set_race_speed(game& g, stable_number stable);
void count_run(game& g, stable_number stable);

struct speed_and_mark {
  speed_value speed;  // the published speed
  std::uint8_t mark;  // trend_up, trend_down or trend_none
};
// The published speed of the horse at a post and its trend mark; empty for a post without one.
std::optional<speed_and_mark> speed_and_trend(game& g, post_number post);
// The trend mark, only when the horse's published speed is the given one.
std::optional<std::uint8_t> speed_and_trend(game& g, post_number post, speed_value speed);

// Replaces all 25 odds records from the published speeds.
void compute_odds(game& g);
void entry_odds(game& g, entry_number entry, game_int sum, game_int max);

}  // namespace hooves::race

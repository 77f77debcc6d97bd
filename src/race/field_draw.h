#pragma once

#include "game/game.h"
#include "records/game_rules.h"
#include "records/values.h"

namespace hooves::race {

using records::entry_number;
using records::game_int;
using records::post_number;
using records::speed_value;
using records::stable_number;

using records::fastest_race_speed;
using records::slowest_race_speed;

// A random integer from 1 to k: (round_real(r * k) mod k) + 1, the value k folding back to 1.
game_int random_integer(game& g, game_int k);

// Draws the next field: five horses, their race speeds, their outings and all the odds.
void new_field(game& g);
void enter_horse(game& g, post_number post);
void set_race_speed(game& g, stable_number stable);
void count_run(game& g, stable_number stable);

// Replaces all 25 odds records from the published speeds.
void compute_odds(game& g);
void entry_odds(game& g, entry_number entry, game_int sum, game_int max);

}  // namespace hooves::race

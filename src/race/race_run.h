#pragma once

#include <cstdint>

#include "game/game.h"
#include "records/game_rules.h"
#include "records/values.h"

namespace hooves::race {

using records::finish_column;
using records::start_column;
inline constexpr std::uint8_t horse_glyph = 16;  // a triangle pointing right

// Runs one race of the current field from the given step counter (0 = set-up): the animation,
// the finish prompt, the tote board and the payouts; or the cancellation.
void run_race(game& g, std::int16_t step_counter = 0);

// One step for one horse: the advance, at a chance of speed in 1000, and after an advance the
// finish check.
void race_step(game& g, records::post_number post, records::speed_value speed);

}  // namespace hooves::race

#pragma once

#include "game/game.h"
#include "records/bet_kind.h"

namespace hooves {

// Writes the written form of a bet kind at the cursor: w(5), q(12), no_bet.
void write_value(game& g, const records::bet_kind& kind);

}  // namespace hooves

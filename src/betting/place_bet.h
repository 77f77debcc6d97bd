#pragma once

#include "game/game.h"
#include "records/bet_kind.h"
#include "records/values.h"

namespace hooves::betting {

// Books a bet at the player's betting unit, moving the stake to the bookie; done_betting and
// no_bet change nothing, and a second bet of the same kind is ignored.
void place_bet(game& g, records::player_number player, const records::bet_kind& kind);

}  // namespace hooves::betting

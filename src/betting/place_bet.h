#pragma once

#include "game/game.h"
#include "records/bet_kind.h"
#include "records/values.h"

namespace hooves::betting {

// What booking a bet came to: booked, held already (nothing changes), or no house to take it.
enum class booking { booked, held, no_house };

// Books a bet (w, p, s or q) at the player's betting unit, moving the stake to the bookie and
// wiping the won marks it would share a grid cell with; the balance may go below zero.
booking book_bet(game& g, records::player_number player, const records::bet_kind& kind);

// Books a bet as the Bet Action menu does: done_betting and no_bet change nothing, a second bet
// of the same kind is ignored, and a bet the house cannot take is refused on the status line.
void place_bet(game& g, records::player_number player, const records::bet_kind& kind);

}  // namespace hooves::betting

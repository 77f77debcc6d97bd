#pragma once

#include "game/game.h"
#include "platform/table_move.h"
#include "platform/table_view.h"

namespace hooves::betting {

// Applies a phone's move for its player as the betting menus would, without a key wait: a bet
// at the player's unit (each bet held once), a unit among the betting units, or Leave Track.
// Changes nothing and says why when the move cannot be made.
platform::move_refusal apply_move(game& g, const platform::table_move& move);

// Redraws what the move changed, the bet grid for a bet and the winnings panel otherwise, and
// leaves the window that was current so, for the menu that waits.
void show_move(game& g, const platform::table_move& move);

// The field, its odds and every player's money and open bets, as the records hold them; no
// results, which only the race's settlement tells.
platform::table_view table_view_of(const game& g);

}  // namespace hooves::betting

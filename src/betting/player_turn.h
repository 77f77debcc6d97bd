#pragma once

#include <optional>

#include "game/game.h"
#include "records/bet_kind.h"
#include "records/values.h"

namespace hooves::betting {

// The lines of the Bet Action menu in menu order; leaving the menu with Esc is done_betting.
enum class action { done_betting, win, place, show, quinella, leave_track, betting_unit };

// One betting turn of a player, ending with the bet grid.
void player_turn(game& g, records::player_number player);
// The Bet Action menu and the bet its choice comes to.
std::optional<records::bet_kind> bet_action_menu(game& g);
// The bet an action comes to, after its second menu where it has one; empty for an action
// without a result or a pick that cannot be shown.
std::optional<records::bet_kind> bet_action(game& g, action chosen);
// The bet the pick of an action's second menu comes to: a line counted from 1, or 0 for Esc.
// Empty for a pick outside its menu and for an action without a second menu.
std::optional<records::bet_kind> bet_action(game& g, action chosen, int pick);

}  // namespace hooves::betting

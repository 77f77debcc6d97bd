#pragma once

#include <optional>

#include "game/game.h"
#include "records/bet_kind.h"
#include "records/values.h"

namespace hooves::betting {

// One betting turn of a player, ending with the bet grid.
void player_turn(game& g, records::player_number player);
// The Bet Action menu and the bet its choice comes to.
std::optional<records::bet_kind> bet_action_menu(game& g);
// The bet an action code comes to, after its second menu where it has one; empty for a code
// without a result or a pick that cannot be shown.
std::optional<records::bet_kind> bet_action(game& g, int code);

}  // namespace hooves::betting

#pragma once

#include "game/game.h"

namespace hooves::betting {

// The bookie's balance and every player's winnings and betting unit, in the title panel. It
// lives with the betting views because a player leaving the track sees it too.
void show_winnings(game& g);

}  // namespace hooves::betting

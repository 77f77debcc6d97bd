#pragma once

#include "game/game.h"

namespace hooves::shell {

// The bookie's balance and every player's winnings and betting unit, in the title panel.
void show_winnings(game& g);

}  // namespace hooves::shell

#pragma once

#include "game/game.h"

namespace hooves::shell {

// The whole game: lays out the screen, welcomes the players, runs the main menu until quitting
// is confirmed, and leaves a blank screen.
void start_up(game& g);

}  // namespace hooves::shell

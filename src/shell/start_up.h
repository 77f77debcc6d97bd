#pragma once

#include "game/game.h"

namespace hooves::shell {

// The whole game: lays out the screen, welcomes the players, runs the main menu until quitting
// is confirmed, and leaves a blank screen.
void start_up(game& g);

// A game picked up again: its records are in place, read back from a save. After the welcome
// the main menu comes back on the item it remembered, with the paddock and the bet grid.
void continue_game(game& g);

}  // namespace hooves::shell

#pragma once

#include "program/prepared_game.h"

namespace hooves::program {

// Plays the game on the terminal, then restores it and tells how the game ended: the standings
// on stdout, a fault or a save that failed on stderr. Gives the exit status.
int play_on_terminal(prepared_game& ready);

}  // namespace hooves::program

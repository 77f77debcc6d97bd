#pragma once

#include "game/game.h"
#include "records/values.h"

namespace hooves::betting {

// The player's betting unit becomes the given one, which is one of the betting units.
void change_unit(game& g, records::player_number player, records::dollars unit);

// The player leaves the track: the house keeps the stakes already paid, the balance is taken
// away and the unit goes back to the first one; the player's open bets still run in the next
// race. Gives the balance taken away.
records::dollars leave_track(game& g, records::player_number player);

}  // namespace hooves::betting

#pragma once

#include "game/game.h"

namespace hooves::race {

// Every odds of the field in the pop-up window, until a key is pressed.
void show_odds(game& g);
// The five horses with published speed and trend mark, in the track panel.
void show_paddock(game& g);
// Each horse's history counts, in the title panel.
void show_histories(game& g);

}  // namespace hooves::race

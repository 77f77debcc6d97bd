#pragma once

#include "game/game.h"

namespace hooves::race {

// Waits for one whole key stroke, whatever it is. An extended key's scan code is taken too,
// so that it cannot reach the next screen as a key of its own.
void wait_for_key_stroke(game& g);

}  // namespace hooves::race

#pragma once

#include "game/game.h"
#include "records/values.h"

namespace hooves::settlement {

// What a $2 ticket pays on each winning entry, in the track panel.
void show_tote_board(game& g, records::post_number win, records::post_number place,
                     records::post_number show);

}  // namespace hooves::settlement

#pragma once

#include "game/game.h"
#include "records/values.h"

namespace hooves::race {

// Records one result: the horse's history count and the horse_result record.
void record_finish(game& g, records::post_number post, records::finish_mark mark);

}  // namespace hooves::race

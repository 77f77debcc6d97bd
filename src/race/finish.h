#pragma once

#include "game/game.h"
#include "records/values.h"

namespace hooves::race {

// Records one result: the horse's history count and the horse_result record.
void record_finish(game& g, records::post_number post, records::finish_mark mark);

// After an advance: a horse that has just reached the finish line takes the first free mark,
// and its letter replaces its glyph.
void finish_check(game& g, records::post_number post);

// Whether some horse already holds the mark in this race.
bool mark_taken(game& g, records::finish_mark mark);

}  // namespace hooves::race

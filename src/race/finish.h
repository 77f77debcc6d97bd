#pragma once

#include <optional>

#include "game/game.h"
#include "records/values.h"

namespace hooves::race {

// Records one result: the horse's history count and the horse_result record.
void record_finish(game& g, records::post_number post, records::finish_mark mark);

// After an advance: a horse that has just reached the finish line takes the first free mark,
// and its letter replaces its glyph.
void finish_check(game& g, records::post_number post);

// The post of the horse that holds the mark in this race; empty while no horse has taken it.
std::optional<records::post_number> post_with(const game& g, records::finish_mark mark);
// Whether the horse at the post holds a mark.
bool has_finished(const game& g, records::post_number post);

}  // namespace hooves::race

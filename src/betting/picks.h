#pragma once

#include <optional>

#include "game/game.h"
#include "records/values.h"

namespace hooves::betting {

// The horse menu of the win, place or show odds, titled " Win ", " Place " or " Show ": the
// chosen post 1 to 5, 0 for Esc; empty when there is no line to show.
std::optional<int> pick_horse(game& g, records::odds_kind kind);
// The quinella menu: the chosen position 1 to 10, 0 for Esc; empty when there is no line.
std::optional<int> pick_quinella(game& g);

}  // namespace hooves::betting

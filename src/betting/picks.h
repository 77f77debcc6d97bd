#pragma once

#include <optional>
#include <string_view>

#include "game/game.h"

namespace hooves::betting {

// The horse menu for " Win ", " Place " or " Show ": the chosen post 1 to 5, 0 for Esc; empty
// when there is no line to show.
std::optional<int> pick_horse(game& g, std::string_view title);
// The quinella menu: the chosen position 1 to 10, 0 for Esc; empty when there is no line.
std::optional<int> pick_quinella(game& g);

}  // namespace hooves::betting

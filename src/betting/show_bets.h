#pragma once

#include <cstdint>

#include "game/game.h"

namespace hooves::betting {

inline constexpr std::uint8_t won_glyph = 1;  // a smiling face

// The two views of the players' bets: the bet grid in the title panel, and the amounts (every
// open bet with its stake) in the pop-up window until a key is pressed.
enum class bet_view { grid, amts };

// Shows one view; false, showing nothing, for a value that names no view.
bool show_bets(game& g, bet_view view);

}  // namespace hooves::betting

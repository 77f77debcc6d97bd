#pragma once

#include <cstdint>
#include <string_view>

#include "game/game.h"

namespace hooves::betting {

inline constexpr std::uint8_t won_glyph = 1;  // a smiling face

// "grid": the bet grid in the title panel; "amts": every open bet with its stake in the pop-up
// window until a key is pressed. False for any other mode.
bool show_bets(game& g, std::string_view mode);

}  // namespace hooves::betting

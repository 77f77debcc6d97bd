#pragma once

#include <string>
#include <string_view>

#include "game/game.h"

namespace hooves::betting {

// The bookie's balance and every player's winnings and betting unit, in the title panel. It
// lives with the betting views because a player leaving the track sees it too.
void show_winnings(game& g);

// A player's line of the panel when the players have names: the name, the balance and the
// unit, within the columns the panel can fill without scrolling.
std::string named_winnings_line(std::string_view name, records::dollars balance,
                                records::dollars unit);

}  // namespace hooves::betting

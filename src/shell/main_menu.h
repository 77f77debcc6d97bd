#pragma once

#include <optional>
#include <string_view>

#include "game/game.h"
#include "menu/key.h"

namespace hooves::shell {

inline constexpr std::string_view help_file_name = "QUIRTEL.HLP";

// One pass of the main loop: the item carried out, 0 once quitting is confirmed; empty when
// the player declined to quit.
std::optional<int> main_menu(game& g);
// Carries out one command; false when the player declined to quit.
bool main_command(game& g, int item, const menu::key& ended_by);
// The help viewer.
void show_help(game& g);

}  // namespace hooves::shell

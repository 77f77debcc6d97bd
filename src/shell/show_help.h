#pragma once

#include <string_view>

#include "game/game.h"

namespace hooves::shell {

// The help text's file, looked for in the help-file places.
inline constexpr std::string_view help_file_name = "QUIRTEL.HLP";

// The help viewer.
void show_help(game& g);

}  // namespace hooves::shell

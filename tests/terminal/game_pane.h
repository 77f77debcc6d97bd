#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pane.h"

namespace hooves::terminal_testing {

// Where the 40x16 game sits, centred in an 80x24 pane.
inline constexpr int game_top = 4;
inline constexpr int game_left = 20;

// The game's sixteen rows as the pane shows them.
std::vector<std::string> game_rows(const pane_grid& grid, int first_row = game_top,
                                   int first_column = game_left);

// Rows as one text, a line each.
std::string joined(const std::vector<std::string>& rows);

// The main menu item under the highlight bar, if exactly one row of the menu has it.
std::optional<std::string> highlighted_item(const pane_grid& grid);

}  // namespace hooves::terminal_testing

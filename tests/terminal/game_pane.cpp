/*
 * Picks the 40 by 16 game out of a captured pane, as rows of text or as the menu item under the
 * bar.
 */
#include "game_pane.h"

namespace hooves::terminal_testing {

std::vector<std::string> game_rows(const pane_grid& grid, int first_row, int first_column) {
  std::vector<std::string> rows;
  for (int row = 0; row < 16; ++row)
    rows.push_back(row_text(grid, first_row + row, first_column, 40));
  return rows;
}

std::string joined(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows)
    text += row + "\n";
  return text;
}

std::optional<std::string> highlighted_item(const pane_grid& grid) {
  std::optional<std::string> found;
  for (int row = game_top + 1; row < game_top + 14; ++row) {
    const pane_cell& first = grid[row][game_left + 1];
    if (first.background != 7) continue;
    // Two lit rows give no answer, so a half-drawn move of the bar is not taken for a position.
    if (found) return std::nullopt;
    found = row_text(grid, row, game_left + 1, 8);
  }
  return found;
}

}  // namespace hooves::terminal_testing

#include "betting/picks.h"

#include <string>
#include <vector>

#include "menu/menu.h"
#include "race/labels.h"

namespace hooves::betting {

namespace {

constexpr int pick_row = 0;
constexpr int pick_column = 10;

// The menu's choice, its window closed again; empty when there was nothing to list.
std::optional<int> pick(game& g, std::string_view name, std::string_view title,
                        const std::vector<std::string>& lines) {
  const auto result =
      menu::run_menu(g, name, pick_row, pick_column, title, menu::left_right, lines);
  if (!result) return std::nullopt;
  menu::pop_menu_window(g);
  return result->choice;
}

}  // namespace

std::optional<int> pick_horse(game& g, std::string_view title) {
  return pick(g, "horse", title, race::bet_choice_label(g, title));
}

std::optional<int> pick_quinella(game& g) {
  return pick(g, "quinella", " Quinella ", race::quinella_label(g));
}

}  // namespace hooves::betting

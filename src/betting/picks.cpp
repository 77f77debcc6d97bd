#include "betting/picks.h"

#include <string>
#include <vector>

#include "field/labels.h"
#include "menu/menu.h"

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

// The word of the pick's kind between blanks: " Win ", " Quinella ".
std::string pick_title(records::odds_kind kind) {
  return " " + std::string(field::odds_word(kind)) + " ";
}

}  // namespace

std::optional<int> pick_horse(game& g, records::odds_kind kind) {
  return pick(g, "horse", pick_title(kind), field::bet_choice_label(g, kind));
}

std::optional<int> pick_quinella(game& g) {
  return pick(g, "quinella", pick_title(records::odds_kind::quinella), field::quinella_label(g));
}

}  // namespace hooves::betting

#pragma once

#include <string>
#include <vector>

#include "game/windows.h"
#include "menu/menu.h"
#include "platform/headless.h"
#include "support/fixtures.h"
#include "support/headless_game.h"
#include "support/screen_text.h"

namespace hooves::testing {

inline std::string status_text(const platform::text_screen& s) {
  return cells_text(s, 15, 0, 40);
}

// The main menu item under the bar, as its 0-based index; -1 without a bar.
inline int main_menu_bar(const platform::text_screen& s) {
  for (int index = 0; index < 13; ++index) {
    if (s.at(index + 1, 1).attribute == 112) return index;
  }
  return -1;
}

inline const std::vector<int> fixed_windows = {windows::title_panel, windows::track_panel,
                                               windows::menu_column, windows::status_line};

// A game between races: the fixed windows, the example field, the main menu on "Player 1",
// and random numbers that never run out.
struct between_races {
  headless_game h;
  between_races() {
    h.random() = platform::scripted_random(2024);
    lay_out_screen(h.g);
    place_example_field(h.g);
    menu::set_menu_choice(h.g, "main", 1);
  }
  platform::text_screen& screen() { return h.screen(); }
  platform::scripted_keyboard& keys() { return h.keys(); }
};

}  // namespace hooves::testing

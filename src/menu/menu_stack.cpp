/*
 * Menu windows form a stack kept in the game's records: the newest record is the top, and its
 * number names the screen window to close.
 */
#include "game/windows.h"
#include "menu/menu.h"

namespace hooves::menu {

using records::menu_window;

int new_menu_window(game& g) {
  const auto newest = g.records.first_record<menu_window>();
  // Numbering starts again at first_menu once no menu is open.
  const auto number =
      static_cast<records::game_int>(newest ? newest->number + 1 : windows::first_menu);
  g.records.add_record_first(menu_window{number});
  return number;
}

void pop_menu_window(game& g) {
  const auto newest = g.records.first_record<menu_window>();
  if (!newest) return;
  g.io.screen.select_window(newest->number);
  g.io.screen.close_window();
  g.records.remove_record(*newest);
}

}  // namespace hooves::menu

#include "game/windows.h"

#include <string>

namespace hooves {

void open_fixed_windows(game& g) {
  constexpr auto a = windows::fixed_attribute;
  screen::text_screen& s = g.io.screen;
  s.open_window(windows::title_panel, a, a, " Hooves and Fortune ", 0, 10, 8, 30);
  s.open_window(windows::track_panel, a, a, " Track ", 8, 10, 7, 30);
  s.open_window(windows::menu_column, a, a, "", 0, 0, 15, 10);
  s.open_window(windows::status_line, a, 0, "", 15, 0, 1, 40);
}

void write_status(game& g, std::string_view text) {
  g.io.screen.select_window(windows::status_line);
  g.io.screen.write_text("\n");
  g.io.screen.write_text(text);
}

void clear_status(game& g) {
  g.io.screen.select_window(windows::status_line);
  g.io.screen.clear_window();
}

void reopen_track_panel(game& g, std::string_view title) {
  g.io.screen.select_window(windows::track_panel);
  g.io.screen.close_window();
  g.io.screen.open_window(windows::track_panel, windows::fixed_attribute, windows::fixed_attribute,
                          title, 8, 10, 7, 30);
}

void open_popup(game& g, std::string_view title) {
  g.io.screen.open_window(windows::popup, windows::fixed_attribute, windows::fixed_attribute, title,
                          0, 0, 15, 40);
}

}  // namespace hooves

#include "game/windows.h"

#include <string>

namespace hooves {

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
  g.io.screen.open_window(windows::track_panel, windows::fixed_attribute,
                          windows::fixed_attribute, title, 8, 10, 7, 30);
}

void open_popup(game& g, std::string_view title) {
  g.io.screen.open_window(windows::popup, windows::fixed_attribute, windows::fixed_attribute,
                          title, 0, 0, 15, 40);
}

}  // namespace hooves

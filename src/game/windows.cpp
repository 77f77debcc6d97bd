/*
 * Lays out the fixed windows on a grid of 16 rows by 40 columns and writes to the status line. The
 * functions share the screen's one current window: writing, clearing and closing act on it, so
 * those for the status line and the track panel select theirs first. The status line is also where
 * the game's notice appears, ahead of any menu hint.
 */
#include "game/windows.h"

#include <optional>
#include <string>

#include "records/game_rules.h"

namespace hooves {

namespace {

// Where a window lies on the screen, frame included.
struct area {
  int row;
  int column;
  int rows;
  int columns;
};

// The title covers rows 0 to 7 and the track rows 8 to 14, both to the right of the ten-column
// menu; row 15 is left to the status line.
constexpr area title_area = {0, 10, 8, 30};
constexpr area track_area = {8, 10, 7, 30};
constexpr area menu_area = {0, 0, 15, 10};
constexpr area status_area = {15, 0, 1, 40};
constexpr area popup_area = {0, 0, 15, 40};

void open_at(game& g, int number, std::uint8_t frame, std::string_view title, const area& at) {
  g.io.screen.open_window(number, windows::fixed_attribute, frame, title, at.row, at.column,
                          at.rows, at.columns);
}

}  // namespace

void open_fixed_windows(game& g) {
  constexpr auto a = windows::fixed_attribute;
  open_at(g, windows::title_panel, a, " Hooves and Fortune ", title_area);
  open_at(g, windows::track_panel, a, " Track ", track_area);
  open_at(g, windows::menu_column, a, "", menu_area);
  open_at(g, windows::status_line, 0, "", status_area);
}

void lay_out_screen(game& g) {
  g.records.add_record_first(records::bookie{0});
  g.io.screen.clear_window();
  open_fixed_windows(g);
  g.records.add_record_first(records::max_bet{records::house_limit});
}

void write_status(game& g, std::string_view text) {
  g.io.screen.select_window(windows::status_line);
  g.io.screen.write_text("\n");
  g.io.screen.write_text(text);
}

void write_hint(game& g, std::string_view hint) {
  write_status(g, g.notice.empty() ? hint : std::string_view(g.notice));
}

void show_notice(game& g) {
  platform::text_screen& s = g.io.screen;
  if (g.notice.empty() || !s.is_open(windows::status_line)) return;
  // Read before write_status, which makes the status line current; otherwise text being written
  // elsewhere would go on there.
  const std::optional<int> writing = s.current_window();
  write_status(g, g.notice);
  if (writing) s.select_window(*writing);
}

void clear_status(game& g) {
  g.io.screen.select_window(windows::status_line);
  g.io.screen.clear_window();
}

void reopen_track_panel(game& g, std::string_view title) {
  g.io.screen.select_window(windows::track_panel);
  // Closes whichever window is current, hence the selection just before.
  g.io.screen.close_window();
  open_at(g, windows::track_panel, windows::fixed_attribute, title, track_area);
}

void open_popup(game& g, std::string_view title) {
  open_at(g, windows::popup, windows::fixed_attribute, title, popup_area);
}

}  // namespace hooves

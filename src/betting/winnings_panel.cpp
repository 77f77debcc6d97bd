#include "betting/winnings_panel.h"

#include <string>
#include <string_view>

#include "game/windows.h"
#include "records/updates.h"

namespace hooves::betting {

namespace {

// Where a player's line puts its balance and its unit; with the players' names it begins with
// the name and says the unit shorter.
struct line_layout {
  bool with_name;
  int amount_column;
  int unit_column;
  std::string_view unit_text;
};

constexpr line_layout numbered_lines{false, 0, 10, "Betting Unit: "};
constexpr line_layout named_lines{true, 9, 19, "Unit: "};

bool any_named(const game& g) {
  for (const std::string& name : g.player_names) {
    if (!name.empty()) return true;
  }
  return false;
}

}  // namespace

void show_winnings(game& g) {
  screen::text_screen& s = g.io.screen;
  s.select_window(windows::title_panel);
  s.clear_window();
  if (const auto house = g.records.first_record<records::bookie>()) {
    s.write_text("Bookie: $");
    s.write_int(house->amount);
  }
  const line_layout& layout = any_named(g) ? named_lines : numbered_lines;
  for (records::player_number player = 1; player <= records::player_count; ++player) {
    s.set_cursor(player, 0);
    if (layout.with_name) s.write_text(player_label(g, player));
    s.set_cursor(player, layout.amount_column);
    s.write_text("$");
    s.write_int(records::get_winnings(g.records, player));
    s.set_cursor(player, layout.unit_column);
    s.write_text(layout.unit_text);
    s.write_int(records::get_bet_unit(g.records, player));
  }
}

}  // namespace hooves::betting

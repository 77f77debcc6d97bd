#include "betting/winnings_panel.h"

#include "game/windows.h"
#include "records/updates.h"

namespace hooves::betting {

namespace {
constexpr int unit_column = 10;
// With the players' names the line reads: name, balance, unit.
constexpr int named_amount_column = 9;
constexpr int named_unit_column = 19;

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
  const bool named = any_named(g);
  for (records::player_number player = 1; player <= records::player_count; ++player) {
    if (named) {
      s.set_cursor(player, 0);
      s.write_text(player_label(g, player));
      s.set_cursor(player, named_amount_column);
      s.write_text("$");
      s.write_int(records::get_winnings(g.records, player));
      s.set_cursor(player, named_unit_column);
      s.write_text("Unit: ");
      s.write_int(records::get_bet_unit(g.records, player));
      continue;
    }
    s.set_cursor(player, 0);
    s.write_text("$");
    s.write_int(records::get_winnings(g.records, player));
    s.set_cursor(player, unit_column);
    s.write_text("Betting Unit: ");
    s.write_int(records::get_bet_unit(g.records, player));
  }
}

}  // namespace hooves::betting

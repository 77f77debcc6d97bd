#include "betting/winnings_panel.h"

#include "game/windows.h"
#include "records/updates.h"

namespace hooves::betting {

namespace {
constexpr int unit_column = 10;
}

void show_winnings(game& g) {
  screen::text_screen& s = g.io.screen;
  s.select_window(windows::title_panel);
  s.clear_window();
  if (const auto house = g.records.first_record<records::bookie>()) {
    s.write_text("Bookie: $");
    s.write_int(house->amount);
  }
  for (records::player_number player = 1; player <= records::player_count; ++player) {
    s.set_cursor(player, 0);
    s.write_text("$");
    s.write_int(records::get_winnings(g.records, player));
    s.set_cursor(player, unit_column);
    s.write_text("Betting Unit: ");
    s.write_int(records::get_bet_unit(g.records, player));
  }
}

}  // namespace hooves::betting

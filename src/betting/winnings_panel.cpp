#include "betting/winnings_panel.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "game/windows.h"
#include "records/updates.h"

namespace hooves::betting {

namespace {

// The panel's last column is left blank: a character there would scroll the bottom line away.
constexpr std::size_t usable_width = 27;
constexpr int unit_column = 10;
constexpr std::size_t named_amount_column = 9;  // after a name of 8 and a blank
constexpr std::size_t named_unit_column = 18;

bool any_named(const game& g) {
  for (const std::string& name : g.player_names) {
    if (!name.empty()) return true;
  }
  return false;
}

}  // namespace

std::string named_winnings_line(std::string_view name, records::dollars balance,
                                records::dollars unit) {
  const std::string amount = "$" + std::to_string(balance);
  // The balance is shown whole; only a balance beyond any evening's play shortens the name.
  const std::size_t amount_column =
      std::min(named_amount_column, usable_width - std::min(usable_width, amount.size()));
  std::string line(name.substr(0, amount_column == 0 ? 0 : amount_column - 1));
  line.resize(amount_column, ' ');
  line += amount;
  // A long balance pushes the unit right, then leaves its word out, then the unit itself.
  const std::string number = std::to_string(unit);
  for (const std::string& unit_text : {"Unit: " + number, number}) {
    const std::size_t column = std::max(named_unit_column, line.size() + 1);
    if (column + unit_text.size() <= usable_width) {
      line.resize(column, ' ');
      return line + unit_text;
    }
  }
  return line;
}

void show_winnings(game& g) {
  platform::text_screen& s = g.io.screen;
  s.select_window(windows::title_panel);
  s.clear_window();
  if (const auto house = g.records.first_record<records::bookie>()) {
    s.write_text("Bookie: $");
    s.write_int(house->amount);
  }
  const bool named = any_named(g);
  for (records::player_number player = 1; player <= records::player_count; ++player) {
    const records::dollars balance = records::get_winnings(g.records, player);
    const records::dollars unit = records::get_bet_unit(g.records, player);
    s.set_cursor(player, 0);
    if (named) {
      s.write_text(named_winnings_line(player_label(g, player), balance, unit));
      continue;
    }
    s.write_text("$");
    s.write_int(balance);
    s.set_cursor(player, unit_column);
    s.write_text("Betting Unit: ");
    s.write_int(unit);
  }
}

}  // namespace hooves::betting

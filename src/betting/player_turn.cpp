#include "betting/player_turn.h"

#include <array>
#include <string>

#include "betting/picks.h"
#include "betting/place_bet.h"
#include "betting/show_bets.h"
#include "betting/winnings_panel.h"
#include "game/windows.h"
#include "menu/menu.h"
#include "records/constant_tables.h"
#include "records/record_store.h"
#include "records/updates.h"
#include "screen/keyboard_input.h"

namespace hooves::betting {

using records::bet_kind;

namespace {

// Each second menu's choice is added to the hundreds of its action: 1 to 6 lead to 100 to 600.
constexpr int action_base = 100;
constexpr int win_action = 1;
constexpr int place_action = 2;
constexpr int show_action = 3;
constexpr int quinella_action = 4;
constexpr int leave_action = 5;
constexpr int unit_action = 6;

constexpr std::array<records::dollars, 4> betting_units = {2, 10, 20, 100};

// Both menus open at the top of the right-hand side, the units a little further in.
constexpr int menu_row = 0;
constexpr int bet_menu_column = 10;
constexpr int unit_menu_column = 17;

std::optional<records::player_number> current_player(game& g) {
  const auto current = g.records.first_record<records::current_player>();
  if (!current) return std::nullopt;
  return current->player;
}

// Second-level codes lie strictly inside their hundred: 1 to 98 a post, 1 to 10 a pair in
// table order, 1 to 4 a unit; the bare hundred is a second menu left with Esc.
std::optional<bet_kind> horse_bet(bet_kind::alternative alt, int pick) {
  if (pick == 0) return bet_kind::no_bet();
  if (pick >= 99) return std::nullopt;
  return bet_kind{alt, static_cast<records::post_number>(pick)};
}

std::optional<bet_kind> quinella_bet(int pick) {
  if (pick == 0) return bet_kind::no_bet();
  if (pick > static_cast<int>(records::quinella_pair.size())) return std::nullopt;
  return bet_kind::q(records::quinella_pair[static_cast<std::size_t>(pick - 1)]);
}

std::optional<bet_kind> change_unit(game& g, int pick) {
  if (pick == 0) return bet_kind::no_bet();
  if (pick > static_cast<int>(betting_units.size())) return std::nullopt;
  const auto player = current_player(g);
  if (!player) return std::nullopt;
  records::set_bet_unit(g.records, *player, betting_units[static_cast<std::size_t>(pick - 1)]);
  return bet_kind::no_bet();
}

std::optional<bet_kind> second_level(game& g, int code) {
  const int pick = code % action_base;
  switch (code / action_base) {
    case win_action:
      return horse_bet(bet_kind::alternative::w, pick);
    case place_action:
      return horse_bet(bet_kind::alternative::p, pick);
    case show_action:
      return horse_bet(bet_kind::alternative::s, pick);
    case quinella_action:
      return quinella_bet(pick);
    case unit_action:
      return change_unit(g, pick);
    default:
      return std::nullopt;
  }
}

// The house keeps the stakes already paid; the player's open bets still run in the next race.
std::optional<bet_kind> leave_track(game& g) {
  show_winnings(g);
  const auto player = current_player(g);
  if (!player) return std::nullopt;
  records::add_to_winnings(g.records, *player, -records::get_winnings(g.records, *player));
  records::set_bet_unit(g.records, *player, records::default_bet_unit);
  write_status(g, " Player ");
  g.io.screen.write_int(*player);
  g.io.screen.write_text(" is leaving -- press Enter ");
  screen::wait_for_key_stroke(g.io);
  return bet_kind::done_betting();
}

std::optional<int> pick_unit(game& g) {
  const std::array<std::string, 4> items = {"     $2     ", "    $10     ", "    $20     ",
                                            "   $100     "};
  const auto result =
      menu::run_menu(g, "unit", menu_row, unit_menu_column, " Bet Unit ", menu::left_right, items);
  if (!result) return std::nullopt;
  menu::pop_menu_window(g);
  return result->choice;
}

// The second menu of an action, continued at its hundreds code.
std::optional<bet_kind> then_second_level(game& g, int action, std::optional<int> pick) {
  if (!pick) return std::nullopt;
  return bet_action(g, action * action_base + *pick);
}

}  // namespace

void player_turn(game& g, records::player_number player) {
  records::set_current_player(g.records, player);
  for (;;) {
    const auto kind = bet_action_menu(g);
    if (!kind) continue;
    place_bet(g, player, *kind);
    if (*kind == bet_kind::done_betting()) break;
  }
  show_bets(g, "grid");
}

std::optional<bet_kind> bet_action_menu(game& g) {
  write_status(g, " Arrows/Enter=Pick  Esc=Done");
  const std::array<std::string, 6> items = {"Win",      "Place",       "Show",
                                            "Quinella", "Leave Track", "Betting Unit"};
  const auto result =
      menu::run_menu(g, "bet", menu_row, bet_menu_column, " Bet Action ", menu::left_right, items);
  if (!result) return std::nullopt;
  menu::pop_menu_window(g);
  return bet_action(g, result->choice);
}

std::optional<bet_kind> bet_action(game& g, int code) {
  switch (code) {
    case 0:
      return bet_kind::done_betting();
    case win_action:
      return then_second_level(g, code, pick_horse(g, " Win "));
    case place_action:
      return then_second_level(g, code, pick_horse(g, " Place "));
    case show_action:
      return then_second_level(g, code, pick_horse(g, " Show "));
    case quinella_action:
      return then_second_level(g, code, pick_quinella(g));
    case leave_action:
      return leave_track(g);
    case unit_action:
      return then_second_level(g, code, pick_unit(g));
    default:
      return second_level(g, code);
  }
}

}  // namespace hooves::betting

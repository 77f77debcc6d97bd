/*
 * Runs one player's betting turn as a loop over the Bet Action menu and the second menus behind
 * it. Each round comes back as one optional bet kind: a real bet is booked, no_bet and an empty
 * result lead back to the menu, and done_betting ends the turn. Unit changes and leaving act on
 * the records on the way, for the current player, so player_turn sets that record before a menu
 * opens. Watchers are told when the turn starts to wait and when it stops.
 */
#include "betting/player_turn.h"

#include <array>
#include <string>

#include "betting/picks.h"
#include "betting/place_bet.h"
#include "betting/player_acts.h"
#include "betting/show_bets.h"
#include "betting/winnings_panel.h"
#include "field/labels.h"
#include "game/windows.h"
#include "menu/menu.h"
#include "platform/keyboard_input.h"
#include "records/constant_tables.h"
#include "records/game_rules.h"
#include "records/record_store.h"
#include "records/updates.h"

namespace hooves::betting {

using records::bet_kind;
using records::odds_kind;

namespace {

// Both menus open at the top of the right-hand side, the units a little further in.
constexpr int menu_row = 0;
constexpr int bet_menu_column = 10;
constexpr int unit_menu_column = 17;

std::optional<records::player_number> current_player(game& g) {
  const auto current = g.records.first_record<records::current_player>();
  if (!current) return std::nullopt;
  return current->player;
}

// A pick is 1 to 98 for a post, 1 to 10 for a pair in table order, 1 to 4 for a unit, and 0
// for a second menu left with Esc.
std::optional<bet_kind> horse_bet(bet_kind::alternative alt, int pick) {
  if (pick == 0) return bet_kind::no_bet();
  if (pick >= 99) return std::nullopt;
  return bet_kind{alt, static_cast<records::post_number>(pick)};
}

std::optional<bet_kind> quinella_bet(int pick) {
  if (pick == 0) return bet_kind::no_bet();
  if (pick > static_cast<int>(records::quinella_pair.size())) return std::nullopt;
  // Picks count from 1 and the table from 0, so pick 3 takes quinella_pair[2].
  return bet_kind::q(records::quinella_pair[static_cast<std::size_t>(pick - 1)]);
}

std::optional<bet_kind> unit_pick(game& g, int pick) {
  if (pick == 0) return bet_kind::no_bet();
  if (pick > static_cast<int>(records::betting_units.size())) return std::nullopt;
  const auto player = current_player(g);
  if (!player) return std::nullopt;
  // The unit changes here and no_bet is returned, so the loop has nothing to book and the menu
  // opens again.
  change_unit(g, *player, records::betting_units[static_cast<std::size_t>(pick - 1)]);
  return bet_kind::no_bet();
}

std::optional<bet_kind> leaving(game& g) {
  // The winnings are shown before leave_track brings the balance to 0.
  show_winnings(g);
  const auto player = current_player(g);
  if (!player) return std::nullopt;
  leave_track(g, *player);
  write_status(g, " " + player_label(g, *player) + " is leaving -- press Enter ");
  platform::wait_for_key_stroke(g.io);
  // Leaving also ends the turn: player_turn stops its loop on done_betting.
  return bet_kind::done_betting();
}

std::optional<int> pick_unit(game& g) {
  // unit_pick knows only the line's position, so these lines must stand in the order of
  // records::betting_units and match it in number.
  const std::array<std::string, 4> items = {"     $2     ", "    $10     ", "    $20     ",
                                            "   $100     "};
  const auto result =
      menu::run_menu(g, "unit", menu_row, unit_menu_column, " Bet Unit ", menu::left_right, items);
  if (!result) return std::nullopt;
  menu::pop_menu_window(g);
  return result->choice;
}

// The Bet Action menu's lines and their words.
constexpr std::array<action, 6> menu_actions = {action::win,         action::place,
                                                action::show,        action::quinella,
                                                action::leave_track, action::betting_unit};

constexpr std::string_view action_word(action chosen) {
  switch (chosen) {
    case action::win:
      return field::odds_word(odds_kind::win);
    case action::place:
      return field::odds_word(odds_kind::place);
    case action::show:
      return field::odds_word(odds_kind::show);
    case action::quinella:
      return field::odds_word(odds_kind::quinella);
    case action::leave_track:
      return "Leave Track";
    case action::betting_unit:
      return "Betting Unit";
    // done_betting is not a line of the menu, as Esc stands for it, so it has no word.
    case action::done_betting:
      break;
  }
  return "";
}

// The second menu of an action, continued with its pick.
std::optional<bet_kind> then_second_level(game& g, action chosen, std::optional<int> pick) {
  // An empty pick means the second menu had no line to show, and the turn goes back to Bet Action.
  if (!pick) return std::nullopt;
  return bet_action(g, chosen, *pick);
}

}  // namespace

void player_turn(game& g, records::player_number player) {
  records::set_current_player(g.records, player);
  entered(g, platform::game_phase::turn, player);
  for (;;) {
    const auto kind = bet_action_menu(g);
    if (!kind) continue;
    // place_bet also gets no_bet and done_betting and leaves both alone, so the test for the end
    // can come after it.
    place_bet(g, player, *kind);
    if (*kind == bet_kind::done_betting()) break;
  }
  // With the move taker watching, this call applies the moves still waiting, so the grid drawn
  // next includes their bets.
  entered(g, platform::game_phase::elsewhere);
  show_bets(g, bet_view::grid);
  notify(g, {game_event::kind::turn_ended, player});
}

std::optional<bet_kind> bet_action_menu(game& g) {
  write_hint(g, " Arrows/Enter=Pick  Esc=Done");
  std::array<std::string, menu_actions.size()> items;
  for (std::size_t i = 0; i < menu_actions.size(); ++i)
    items[i] = action_word(menu_actions[i]);
  const auto result =
      menu::run_menu(g, "bet", menu_row, bet_menu_column, " Bet Action ", menu::left_right, items);
  if (!result) return std::nullopt;
  menu::pop_menu_window(g);
  if (result->choice == 0) return bet_action(g, action::done_betting);
  // Lines count from 1: choice 5 is menu_actions[4], leave_track. The menu's window is closed by
  // now, so the second menu opens without it.
  return bet_action(g, menu_actions[static_cast<std::size_t>(result->choice - 1)]);
}

std::optional<bet_kind> bet_action(game& g, action chosen) {
  // With no default, the compiler can warn when an action is added without a case here.
  switch (chosen) {
    case action::done_betting:
      return bet_kind::done_betting();
    case action::win:
      return then_second_level(g, chosen, pick_horse(g, odds_kind::win));
    case action::place:
      return then_second_level(g, chosen, pick_horse(g, odds_kind::place));
    case action::show:
      return then_second_level(g, chosen, pick_horse(g, odds_kind::show));
    case action::quinella:
      return then_second_level(g, chosen, pick_quinella(g));
    case action::leave_track:
      return leaving(g);
    case action::betting_unit:
      return then_second_level(g, chosen, pick_unit(g));
  }
  return std::nullopt;
}

std::optional<bet_kind> bet_action(game& g, action chosen, int pick) {
  // Menus yield their lines from 1 and 0 for Esc, never less.
  if (pick < 0) return std::nullopt;
  switch (chosen) {
    case action::win:
      return horse_bet(bet_kind::alternative::w, pick);
    case action::place:
      return horse_bet(bet_kind::alternative::p, pick);
    case action::show:
      return horse_bet(bet_kind::alternative::s, pick);
    case action::quinella:
      return quinella_bet(pick);
    case action::betting_unit:
      return unit_pick(g, pick);
    // Neither has a second menu, so a pick for them is no answer and gives an empty result.
    case action::done_betting:
    case action::leave_track:
      break;
  }
  return std::nullopt;
}

}  // namespace hooves::betting

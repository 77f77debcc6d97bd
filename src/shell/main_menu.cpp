/*
 * Runs one pass of the main menu: shows it, carries out the chosen command and reports the result
 * as a main_outcome. main_menu hands the choice and the key that ended the menu to main_command,
 * which asks about quitting, opens the help or goes on to carry_out. Item numbers, the order of
 * main_items and the values of main_outcome are one numbering and must change together.
 */
#include "shell/main_menu.h"

#include <array>
#include <string>

#include "betting/player_turn.h"
#include "betting/show_bets.h"
#include "betting/winnings_panel.h"
#include "game/windows.h"
#include "menu/menu.h"
#include "race/field_draw.h"
#include "race/race_run.h"
#include "race/views.h"
#include "shell/show_help.h"

namespace hooves::shell {

namespace {

// The two empty items leave a gap between the players and the views; the players' items carry
// their names when they have them.
std::array<std::string, 13> main_items(const game& g) {
  return {"Run Race",
          player_label(g, 1),
          player_label(g, 2),
          player_label(g, 3),
          player_label(g, 4),
          player_label(g, 5),
          "",
          "",
          "Bet Amts",
          "Bet Grid",
          "Winnings",
          "Odds",
          "Paddock"};
}

constexpr int first_player_item = static_cast<int>(main_outcome::player_1);
constexpr int last_player_item = static_cast<int>(main_outcome::player_5);

// Esc asks first; a no puts the menu back where it was.
bool confirm_quit(game& g) {
  write_status(g, " Do you want to quit? (y,n): ");
  const char answer = menu::ask_yes_no(g);
  clear_status(g);
  if (answer == 'y') return true;
  // Declining makes main_menu return before its own pop, so the menu window is removed here; after
  // a yes it is left for main_menu, and is thus popped once either way.
  menu::pop_menu_window(g);
  return false;
}

void show_the_field(game& g) {
  race::show_paddock(g);
  race::show_histories(g);
}

void carry_out(game& g, int item) {
  if (item >= first_player_item && item <= last_player_item) {
    // Items 2 to 6 are the players, so item 4 gives player 4 - 2 + 1 = 3.
    betting::player_turn(g, static_cast<records::player_number>(item - first_player_item + 1));
    return;
  }
  switch (static_cast<main_outcome>(item)) {
    case main_outcome::run_race:
      entered(g, platform::game_phase::race);
      // Cancelled or not, the race leaves a fresh field with its odds for the next bets.
      race::run_race(g);
      betting::show_bets(g, betting::bet_view::grid);
      race::new_field(g);
      notify(g, {game_event::kind::race_over});
      break;
    case main_outcome::bet_amounts:
      betting::show_bets(g, betting::bet_view::amts);
      betting::show_bets(g, betting::bet_view::grid);
      break;
    case main_outcome::bet_grid:
      betting::show_bets(g, betting::bet_view::grid);
      break;
    case main_outcome::winnings:
      betting::show_winnings(g);
      break;
    case main_outcome::odds:
      race::show_odds(g);
      show_the_field(g);
      break;
    case main_outcome::paddock:
      show_the_field(g);
      break;
    default:  // the empty items
      break;
  }
}

}  // namespace

main_outcome main_menu(game& g) {
  write_hint(g, " F1=Help  Arrows/Enter=Pick  Esc=Exit");
  entered(g, platform::game_phase::main_menu);
  const auto picked = menu::run_menu(g, "main", 0, 0, " Menu ", menu::left_right, main_items(g));
  // Set before the result is examined, so the menu phase also ends when nothing was picked.
  entered(g, platform::game_phase::elsewhere);
  if (!picked) return main_outcome::declined_to_quit;
  if (!main_command(g, picked->choice, picked->ended_by)) return main_outcome::declined_to_quit;
  menu::pop_menu_window(g);
  // A confirmed Esc arrives with choice 0, which is main_outcome::quit and ends the caller's loop.
  return static_cast<main_outcome>(picked->choice);
}

bool main_command(game& g, int item, const menu::key& ended_by) {
  if (item == 0 && ended_by == menu::key::of(menu::key_kind::esc)) return confirm_quit(g);
  // Tested before the item is carried out, so F1 on a highlighted item opens the help and leaves
  // that item alone.
  if (ended_by == menu::key::fkey(1)) {
    show_help(g);
    return true;
  }
  carry_out(g, item);
  return true;
}

}  // namespace hooves::shell

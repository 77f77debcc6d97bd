#include "shell/play.h"

#include "betting/show_bets.h"
#include "game/windows.h"
#include "menu/menu.h"
#include "platform/keyboard_input.h"
#include "race/field_draw.h"
#include "race/views.h"
#include "shell/main_menu.h"

namespace hooves::shell {

namespace {

// More than a game ever has open; the closing stops at the first call that finds none.
constexpr int most_windows_to_close = 8;
// The main menu first offers "Player 1": there is nothing to race before anyone has bet.
constexpr int first_main_choice = 1;

void welcome(game& g, bool draw_field) {
  g.io.screen.select_window(windows::track_panel);
  write_status(g, "");
  open_popup(g, " Welcome to Marvane Downs! ");
  g.io.screen.write_text("\n\n Minimum bet is $2\n\n Maximum bet is $100");
  // The first field is drawn while the players read the welcome.
  if (draw_field) race::new_field(g);
  g.io.screen.write_text("\n\n -- press Enter ");
  platform::wait_for_key_stroke(g.io);
  g.io.screen.select_window(windows::popup);
  g.io.screen.close_window();
}

void shut_down(game& g) {
  for (int i = 0; i < most_windows_to_close; ++i) {
    if (!g.io.screen.close_window()) break;
  }
  g.io.screen.clear_window();
}

void run_main_menu(game& g) {
  for (;;) {
    if (main_menu(g) == main_outcome::quit) break;
  }
  shut_down(g);
}

}  // namespace

void play_new_game(game& g) {
  lay_out_screen(g);
  welcome(g, true);
  race::show_paddock(g);
  race::show_histories(g);
  menu::set_menu_choice(g, "main", first_main_choice);
  run_main_menu(g);
}

void play_saved_game(game& g, bool race_under_way) {
  // The menu windows of the earlier run went with its screen.
  g.records.remove_every<records::menu_window>();
  g.io.screen.clear_window();
  open_fixed_windows(g);
  welcome(g, false);
  // Between commands the title panel holds the bet grid: every turn and every race end on it.
  race::show_paddock(g);
  betting::show_bets(g, betting::bet_view::grid);
  // The race was decided when it began; no bet may come between.
  if (race_under_way) {
    main_command(g, static_cast<int>(main_outcome::run_race), menu::key::of(menu::key_kind::cr));
  }
  run_main_menu(g);
}

void name_players(game& g, std::span<const std::string> names) {
  for (std::size_t i = 0; i < names.size() && i < g.player_names.size(); ++i)
    g.player_names[i] = names[i];
}

void play(game& g, std::optional<saving::saved_game> saved) {
  if (!saved) {
    play_new_game(g);
    return;
  }
  g.records = std::move(saved->records);
  name_players(g, saved->names);
  g.tally = saved->tally;
  play_saved_game(g, saved->decider.race_under_way);
}

}  // namespace hooves::shell

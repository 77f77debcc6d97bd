/*
 * Reopens the track panel and fills it with the payoffs of the first three finishers, one row
 * each, and a quinella line below. Each amount comes from field::ticket_payoff for an entry and an
 * odds kind, so the odds of the field that ran must still be in the records when this is called.
 */
#include "settlement/tote_board.h"

#include "field/odds.h"
#include "game/windows.h"
#include "records/quinella.h"

namespace hooves::settlement {

using records::odds_kind;
using records::post_number;

namespace {

// The columns of "Win", "Place" and "Show" in the heading.
constexpr int win_column = 8;
constexpr int place_column = 14;
constexpr int show_column = 20;
constexpr int horse_column = 2;  // under the "o" of "Horse"

void write_payoff(game& g, int row, int column, records::entry_number entry, odds_kind kind) {
  g.io.screen.set_cursor(row, column);
  g.io.screen.write_int(field::ticket_payoff(g, entry, kind));
}

void write_horse(game& g, int row, post_number post) {
  g.io.screen.set_cursor(row, horse_column);
  g.io.screen.write_text("#");
  g.io.screen.write_int(post);
}

}  // namespace

void show_tote_board(game& g, post_number win, post_number place, post_number show) {
  reopen_track_panel(g, " Tote Board ");

  platform::text_screen& s = g.io.screen;
  s.set_cursor(0, 0);
  // The spacing here fixes the column constants: W stands at 8, P at 14 and S at 20, so either
  // changes only with the other.
  s.write_text(" Horse  Win   Place Show");

  write_horse(g, 1, win);
  write_payoff(g, 1, win_column, win, odds_kind::win);
  write_payoff(g, 1, place_column, win, odds_kind::place);
  write_payoff(g, 1, show_column, win, odds_kind::show);

  // The second horse earns nothing on a win bet, so its Win column stays blank; the third fills
  // Show alone.
  write_horse(g, 2, place);
  write_payoff(g, 2, place_column, place, odds_kind::place);
  write_payoff(g, 2, show_column, place, odds_kind::show);

  write_horse(g, 3, show);
  write_payoff(g, 3, show_column, show, odds_kind::show);

  const auto pair = records::pair_of(win, place);
  s.set_cursor(4, 1);
  s.write_text("Quinella ");
  s.write_int(pair);
  s.write_text(" pays ");
  s.write_int(field::ticket_payoff(g, pair, odds_kind::quinella));
}

}  // namespace hooves::settlement

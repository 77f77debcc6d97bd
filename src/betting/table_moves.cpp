/*
 * Carries out moves that arrive as data instead of menu choices, and copies the table's state into
 * a view. apply_move checks the seat, then the entry or unit, and only then calls the function
 * that changes the records. show_move draws from those records, so it belongs after a move that
 * was applied; before it, the old state would be drawn. table_view_of only reads.
 */
#include "betting/table_moves.h"

#include <algorithm>

#include "betting/place_bet.h"
#include "betting/player_acts.h"
#include "betting/show_bets.h"
#include "betting/winnings_panel.h"
#include "field/labels.h"
#include "field/odds.h"
#include "field/published_speed.h"
#include "field/stable.h"
#include "records/constant_tables.h"
#include "records/game_rules.h"
#include "records/record_store.h"
#include "records/updates.h"

namespace hooves::betting {

using platform::move_refusal;
using platform::table_move;
using records::bet_kind;

namespace {

// A post counts when a horse with a label stands there, a pair when it is in the fixed list;
// whether the entry has odds is not asked here.
bool names_an_entry(const game& g, const bet_kind& kind) {
  switch (kind.alt) {
    case bet_kind::alternative::w:
    case bet_kind::alternative::p:
    case bet_kind::alternative::s:
      return field::horse_label(g, kind.argument).has_value();
    case bet_kind::alternative::q:
      return std::find(records::quinella_pair.begin(), records::quinella_pair.end(),
                       kind.argument) != records::quinella_pair.end();
    // These two are values of the same type but name nothing to bet on, so a move with them is
    // refused.
    case bet_kind::alternative::done_betting:
    case bet_kind::alternative::no_bet:
      break;
  }
  return false;
}

move_refusal bet_on(game& g, const table_move& move) {
  if (!names_an_entry(g, move.bet)) return move_refusal::no_such_entry;
  // The stake is not part of the call: book_bet gets the player and the kind alone. A refusal for
  // want of a house is told as not_now.
  switch (book_bet(g, move.player, move.bet)) {
    case booking::booked:
      return move_refusal::none;
    case booking::held:
      return move_refusal::held;
    case booking::no_house:
      break;
  }
  return move_refusal::not_now;
}

move_refusal unit_of(game& g, const table_move& move) {
  // The unit must equal one of the listed values; it is not rounded to the nearest.
  const auto& units = records::betting_units;
  if (std::find(units.begin(), units.end(), move.unit) == units.end()) {
    return move_refusal::bad_unit;
  }
  change_unit(g, move.player, move.unit);
  return move_refusal::none;
}

// Turns the field's trend into the platform's own type. A post without a published speed looks the
// same as a horse with a steady one.
platform::horse_trend trend_of(const game& g, records::post_number post) {
  const auto published = field::published_speed_at(g, post);
  if (!published) return platform::horse_trend::none;
  switch (published->mark) {
    case field::trend::up:
      return platform::horse_trend::up;
    case field::trend::down:
      return platform::horse_trend::down;
    case field::trend::none:
      break;
  }
  return platform::horse_trend::none;
}

// Missing odds become 0, so a reader of the view cannot tell them from recorded odds of 0.
records::odds_value odds_or_none(const game& g, records::entry_number entry,
                                 records::odds_kind kind) {
  return field::odds_of(g, entry, kind).value_or(0);
}

}  // namespace

move_refusal apply_move(game& g, const table_move& move) {
  // Comes first because the functions below are handed the player number as it stands. Players
  // count from 1, so 0 is refused as well.
  if (move.player < 1 || move.player > records::player_count) return move_refusal::not_your_seat;
  switch (move.what) {
    case table_move::kind::bet:
      return bet_on(g, move);
    case table_move::kind::unit:
      return unit_of(g, move);
    case table_move::kind::leave_track:
      leave_track(g, move.player);
      return move_refusal::none;
  }
  // A kind without a case above ends here with nothing changed.
  return move_refusal::not_now;
}

void show_move(game& g, const table_move& move) {
  // Must be asked before drawing, as both views select the title panel. If no window was current,
  // the title panel stays selected.
  const auto current = g.io.screen.current_window();
  if (move.what == table_move::kind::bet) {
    show_bets(g, bet_view::grid);
  } else {
    show_winnings(g);
  }
  if (current) g.io.screen.select_window(*current);
}

platform::table_view table_view_of(const game& g) {
  platform::table_view view;
  for (records::player_number p = 1; p <= records::player_count; ++p) {
    // Player 1 has index 0, here and for the bets below.
    platform::player_view& seen = view.players.at(static_cast<std::size_t>(p - 1));
    seen.label = player_label(g, p);
    seen.balance = records::get_winnings(g.records, p);
    seen.unit = records::get_bet_unit(g.records, p);
  }
  // The records hold the newest bet first; a player sees them in the order placed.
  const auto& every_bet = g.records.all<records::bet>();
  for (auto b = every_bet.rbegin(); b != every_bet.rend(); ++b) {
    // Such a bet has no place in the view. For player 0 the index would wrap to a huge number and
    // at() would throw.
    if (b->player < 1 || b->player > records::player_count) continue;
    view.players.at(static_cast<std::size_t>(b->player - 1)).bets.push_back({b->kind, b->amount});
  }
  for (records::post_number post = 1; post <= records::field_size; ++post) {
    const auto stable = field::stable_number_at(g, post);
    // A post without a horse is left out, so the list can be shorter than the field. Its lines
    // carry their post number; their position does not give it.
    if (!stable) continue;
    const auto horse = field::stable_horse(*stable);
    if (!horse) continue;
    view.field.push_back({post, std::string(horse->name), trend_of(g, post),
                          odds_or_none(g, post, records::odds_kind::win),
                          odds_or_none(g, post, records::odds_kind::place),
                          odds_or_none(g, post, records::odds_kind::show)});
  }
  // Pairs without odds are listed too, with 0, whereas quinella_label leaves them out.
  for (const records::entry_number pair : records::quinella_pair)
    view.pairs.push_back({pair, odds_or_none(g, pair, records::odds_kind::quinella)});
  return view;
}

}  // namespace hooves::betting

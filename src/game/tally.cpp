/*
 * Keeps running totals of races and money from game events; an event is counted before the
 * listener hears it, so the listener reads totals that already include it.
 */
#include "game/tally.h"

#include "game/game.h"

namespace hooves {

void count(tally& kept, const game_event& event) {
  using kind = game_event::kind;
  switch (event.what) {
    case kind::bet_placed:
      kept.of(event.player).staked += event.amount;
      break;
    case kind::left_track:
      kept.of(event.player).taken_away += event.amount;
      break;
    case kind::bet_settled:
      // A stake of 100 paid 250 adds 250 here; the stake itself was added at bet_placed.
      kept.of(event.player).won += event.payout;
      break;
    case kind::race_settled:
      ++kept.races;
      break;
    case kind::unit_changed:
    case kind::turn_ended:
    case kind::race_started:
    case kind::race_over:
      break;
  }
}

void notify(game& g, const game_event& event) {
  count(g.tally, event);
  if (g.listener) g.listener->on_event(g, event);
}

}  // namespace hooves

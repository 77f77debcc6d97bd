#pragma once

#include "records/bet_kind.h"
#include "records/values.h"

namespace hooves {

struct game;

// The moments of a game that a keeper of saves, logs and standings hears about. The game
// itself never depends on anyone listening.
struct game_event {
  enum class kind {
    bet_placed,    // player, bet, amount: the stake
    unit_changed,  // player
    left_track,    // player, amount: the balance the player took away
    turn_ended,    // player
    bet_settled,   // player, bet, amount: the stake, payout: what the bookie paid
    race_started,  // Run Race is chosen; what decides the race is in the game now
    race_settled,  // every bet of the race has been settled
    race_over,     // Run Race is done, settled or cancelled, and the next field drawn
  };
  game_event(kind what_happened, records::player_number who = 0,
             records::bet_kind on = records::bet_kind::no_bet(), records::dollars money = 0,
             records::dollars paid = 0)
      : what(what_happened), player(who), bet(on), amount(money), payout(paid) {}

  kind what;
  records::player_number player = 0;
  records::bet_kind bet;
  records::dollars amount = 0;
  records::dollars payout = 0;
};

class game_listener {
 public:
  virtual ~game_listener() = default;
  virtual void on_event(game& g, const game_event& event) = 0;
};

}  // namespace hooves

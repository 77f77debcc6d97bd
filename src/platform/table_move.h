#pragma once

#include <string_view>

#include "records/bet_kind.h"
#include "records/values.h"

namespace hooves::platform {

// What a player at a table asks of the game from a phone: the same acts its betting menus
// offer, named by what they do rather than by the keys that reach them.
struct table_move {
  enum class kind { bet, unit, leave_track };
  kind what = kind::bet;
  records::player_number player = 0;
  records::bet_kind bet;      // kind::bet
  records::dollars unit = 0;  // kind::unit
};

// Why a move changed nothing; each has a short code that a page turns into its own words.
enum class move_refusal {
  none,                // taken
  held,                // the player holds that bet already
  no_such_entry,       // no horse at that post, or no such quinella pair
  bad_unit,            // not one of the betting units
  not_now,             // the game waits elsewhere than where bets are placed
  not_your_seat,       // the move names another player than the phone's
  wait_keyboard_turn,  // the player's betting turn is open at the host's keyboard
  race_running,        // the bets closed when the race started
  too_fast,            // more moves than a hand makes: the seat must wait a moment
};

constexpr std::string_view code_of(move_refusal why) {
  switch (why) {
    case move_refusal::none:
      return "";
    case move_refusal::held:
      return "held";
    case move_refusal::no_such_entry:
      return "no_such_entry";
    case move_refusal::bad_unit:
      return "bad_unit";
    case move_refusal::not_now:
      return "not_now";
    case move_refusal::not_your_seat:
      return "not_your_seat";
    case move_refusal::wait_keyboard_turn:
      return "wait_keyboard_turn";
    case move_refusal::race_running:
      return "race_running";
    case move_refusal::too_fast:
      return "too_fast";
  }
  return "";
}

}  // namespace hooves::platform

/*
 * Judges a phone's move by its seat first, then by the game's phase.
 */
#include "host/turn_rules.h"

namespace hooves::host {

using platform::move_refusal;

move_refusal gate_move(const moment& at, int seat, int named_player) {
  if (named_player != seat) return move_refusal::not_your_seat;
  switch (at.now) {
    case phase::main_menu:
      return move_refusal::none;
    case phase::turn:
      // In player 2's turn, seat 2 must wait for the keyboard while seat 3 may bet.
      return at.player == seat ? move_refusal::wait_keyboard_turn : move_refusal::none;
    case phase::race:
      return move_refusal::race_running;
    case phase::elsewhere:
      break;
  }
  return move_refusal::not_now;
}

}  // namespace hooves::host

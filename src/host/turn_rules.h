#pragma once

#include "platform/phase_watcher.h"
#include "platform/table_move.h"

namespace hooves::host {

using phase = platform::game_phase;

struct moment {
  phase now = phase::elsewhere;
  int player = 0;  // whose turn, in phase::turn
  friend bool operator==(const moment&, const moment&) = default;
};

// Whether a phone's move may go to the game now: a move for the phone's own seat, while the
// main menu waits or another player's betting turn is open at the host's keyboard. Bets close
// when a race starts.
platform::move_refusal gate_move(const moment& at, int seat, int named_player);

}  // namespace hooves::host

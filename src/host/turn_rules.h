#pragma once

#include <string>
#include <vector>

#include "host/seats.h"
#include "platform/key_stroke.h"
#include "platform/phase_watcher.h"

namespace hooves::host {

using phase = platform::game_phase;

struct moment {
  phase now = phase::elsewhere;
  int player = 0;  // whose turn, in phase::turn
  friend bool operator==(const moment&, const moment&) = default;
};

// What a seated phone's key comes to: the strokes the game gets (none when refused), and why
// it was refused.
struct gated {
  std::vector<platform::key_stroke> strokes;
  std::string refusal;
};

// A phone's key acts for its own seat only: in the main menu any key opens its player's
// betting turn, in that turn and in a race its keys are the game's; anywhere else it is
// refused.
gated gate_key(const moment& at, const seating& seats, int seat, const platform::key_stroke& key);

// Run Race from a phone: only in the main menu, and only when every seated player is ready.
gated gate_run(const moment& at, const seating& seats);

// The keys a phone may send at all: those its touch keys and a yes/no answer give.
bool is_phone_key(const platform::key_stroke& key);

// The line above a phone's screen: whose turn it is.
std::string turn_line(const moment& at, const seating& seats);

}  // namespace hooves::host

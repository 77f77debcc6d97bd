#pragma once

#include <array>
#include <string>

#include "game/events.h"
#include "game/tally.h"
#include "platform/phase_watcher.h"
#include "platform/services.h"
#include "records/record_store.h"

namespace hooves {

// One game: its record store, and the platform services it draws and reads through. There is
// no other state; every part of the game takes this by reference.
struct game {
  explicit game(platform::services services) : io(services) {}

  records::record_store records;
  platform::services io;
  // The players' own names in code page 437; an empty one reads "Player N".
  std::array<std::string, records::player_count> player_names;
  // What the menus show on the status line in place of their hints while it is not empty: a
  // fault the players must know of, such as a game that is not being saved.
  std::string notice;
  // The players' money and the races settled, counted as the game tells its moments.
  hooves::tally tally;
  // Told of the moments worth keeping; none in a game that keeps nothing.
  game_listener* listener = nullptr;
  // Told where the game waits for keys; none in a game played at one keyboard.
  platform::phase_watcher* phases = nullptr;
};

// Counts the moment in the game's tally, then tells the listener, if there is one.
void notify(game& g, const game_event& event);

// Tells the phase watcher, if there is one.
inline void entered(game& g, platform::game_phase now, records::player_number player = 0) {
  if (g.phases) g.phases->entered(now, player);
}

// The player's name, or "Player N".
std::string player_label(const game& g, records::player_number player);

}  // namespace hooves

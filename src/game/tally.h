#pragma once

#include <array>
#include <cstdint>

#include "game/events.h"
#include "records/values.h"

namespace hooves {

// A player's money through the evening, beyond the balance the records keep.
struct player_tally {
  records::dollars staked = 0;
  records::dollars won = 0;
  records::dollars taken_away = 0;  // the balances the player left the track with
  friend bool operator==(const player_tally&, const player_tally&) = default;
};

// What the game counts besides its records, as it tells its moments: the races settled and
// each player's money.
struct tally {
  std::int64_t races = 0;  // races settled
  std::array<player_tally, records::player_count> players{};
  friend bool operator==(const tally&, const tally&) = default;

  player_tally& of(records::player_number player) {
    return players[static_cast<std::size_t>(player - 1)];
  }
  const player_tally& of(records::player_number player) const {
    return players[static_cast<std::size_t>(player - 1)];
  }
};

// Counts one moment of the game.
void count(tally& kept, const game_event& event);

}  // namespace hooves

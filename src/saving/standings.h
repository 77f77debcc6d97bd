#pragma once

#include <span>
#include <string>

#include "game/tally.h"
#include "records/record_store.h"

namespace hooves::saving {

// The narrowest terminal the game plays on; the standings fit it too.
inline constexpr int narrowest_standings = 40;
// From this width on the standings are one table with a line per player, when it fits.
inline constexpr int table_standings = 80;

// The standings printed when a game ends, within `width` columns (40 at the least): each player
// who bet, with balance, money staked, money won, what they took away through Leave Track and
// their total, the balance and what they took away together; the bookie's balance; the leader,
// the player with the largest total. Empty when nobody bet.
std::string standings(records::record_store& records, std::span<const std::string> names,
                      const tally& kept, int width);

}  // namespace hooves::saving

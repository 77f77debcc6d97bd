#pragma once

#include <span>
#include <string>

#include "game/tally.h"
#include "records/record_store.h"

namespace hooves::saving {

// The table printed when a game ends: each player who bet, with balance, money staked, money
// won and what they took away through Leave Track; the bookie's balance; the leader, the
// player with most money in hand and taken away. Fits 80 columns; empty when nobody bet.
std::string standings(records::record_store& records, std::span<const std::string> names,
                      const tally& kept);

}  // namespace hooves::saving

#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "field/published_speed.h"
#include "records/constant_tables.h"
#include "records/values.h"

namespace hooves::audit {

inline constexpr std::size_t horses = records::field_size;
inline constexpr std::size_t pairs = records::quinella_pair.size();
// Every bet on offer: Win, Place and Show on each post, then a Quinella on each pair.
inline constexpr std::size_t bets_on_offer = 3 * horses + pairs;

// How many bets of a kind are on offer: one a post for kind 0 to 2 (Win, Place, Show), one a
// pair for kind 3 (Quinella).
constexpr std::size_t entries_of(std::size_t kind) {
  return kind < 3 ? horses : pairs;
}

using trend = field::trend;

// One race of a real game as the players saw it before it and as it was settled after it.
struct played_race {
  std::array<records::speed_value, horses> published{};
  std::array<trend, horses> mark{};
  std::array<records::speed_value, horses> race_speed{};  // hidden from the players
  // The posted odds of every bet on offer, in the order of bet_index.
  std::array<records::odds_value, bets_on_offer> odds{};
  // What the settlement paid each bet on offer, per dollar staked: 0 for a lost bet.
  std::array<double, bets_on_offer> paid{};
  bool finished = false;  // false for a cancelled race
  std::uint16_t steps = 0;
};

// Where a bet stands in played_race: kind 0 to 2 (Win, Place, Show) and a post from 1, or
// kind 3 (Quinella) and the pair's place in the pair table.
constexpr std::size_t bet_index(std::size_t kind, std::size_t post_or_pair) {
  return kind < 3 ? kind * horses + (post_or_pair - 1) : 3 * horses + post_or_pair;
}

// Plays one game of the given number of races on the real engine, its random numbers following
// from the seed and the game's number: at every race four players hold, between them, one $2
// bet on everything on offer, and the settlement's payments are checked against the players'
// winnings and the tote board. Throws std::runtime_error when they disagree.
void play_game(std::uint64_t seed, std::uint64_t game_number, std::uint64_t races,
               const std::function<void(const played_race&)>& seen);

}  // namespace hooves::audit

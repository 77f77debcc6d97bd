#pragma once

#include <string>

#include "records/record_store.h"

namespace hooves::records {

// The largest balance, stake or payout the game keeps: far beyond any evening's play, and
// small enough that the bookie and five players can never overflow a sum.
inline constexpr dollars most_dollars = 1'000'000'000'000'000;
inline constexpr game_int first_menu_window = 100;
inline constexpr game_int last_menu_window = 127;

// What holds of the store between any two key strokes of a game, whatever came before: one
// bookie, a field of five different horses on posts 1 to 5 with its 25 odds in their order, at
// most one balance, unit and current player per player, every number in its range. Empty when
// all hold, else the first rule broken.
std::string broken_invariant(const record_store& store);

}  // namespace hooves::records

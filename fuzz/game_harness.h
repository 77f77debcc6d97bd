#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "game/game.h"

namespace hooves::fuzzing {

struct game_report {
  std::string broken;  // the first invariant broken, empty when the game held together
  std::uint64_t keys = 0;
  int settled_races = 0;
  bool quit = false;  // the players quit, rather than the keys running out
};

// Plays one headless game driven by bytes: the first eight seed the random numbers, the rest
// are turned into key strokes. Before every key it checks the game's invariants.
game_report play_checked_game(std::span<const std::uint8_t> bytes);

// The invariants that hold between any two keys, whatever came before; empty when all hold.
std::string broken_invariant(game& g);

}  // namespace hooves::fuzzing

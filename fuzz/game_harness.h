#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "game/game.h"
#include "saving/game_keeper.h"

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

// Saves the game as bytes and loads them again: empty when the same records, names and tally
// come back and saving those gives the same bytes, else what went wrong.
std::string broken_round_trip(game& g, const saving::tally& kept);

// Keeps the tally as the program does, without a save file or a log, and at every moment the
// program saves, saves and loads the game in memory; the first fault ends the game.
class round_trip_keeper final : public game_listener {
 public:
  void on_event(game& g, const game_event& event) override;
  saving::game_keeper& keeper() { return keeper_; }
  const std::string& broken() const { return broken_; }
  int round_trips() const { return round_trips_; }

 private:
  saving::game_keeper keeper_{std::nullopt, false, std::nullopt};
  std::string broken_;
  int round_trips_ = 0;
};

}  // namespace hooves::fuzzing

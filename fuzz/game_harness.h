#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/game.h"
#include "saving/game_keeper.h"
#include "saving/save_slot.h"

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

// Loads a save's bytes and saves the game they hold again: empty when that gives the same
// bytes and the game holds the records, names and tally of `g`, else what went wrong.
std::string broken_round_trip(const game& g, const std::string& bytes);

// A slot in memory: every save written to it is kept, to be read back and checked.
class round_trip_slot final : public saving::save_slot {
 public:
  // Never a fault: memory is always there to read.
  saving::slot_result<std::optional<std::string>> read() override;
  saving::slot_result<done> write(std::string_view bytes) override;
  saving::slot_result<done> put_aside() override { return done{}; }
  void remove() override { bytes_.reset(); }
  int writes() const { return writes_; }

 private:
  std::optional<std::string> bytes_;
  int writes_ = 0;
};

// Keeps the game as the program does, in a slot in memory, and checks that every save it
// writes loads back as the game that wrote it; the first fault ends the game.
class round_trip_keeper final : public game_listener {
 public:
  void on_event(game& g, const game_event& event) override;
  const std::string& broken() const { return broken_; }
  int round_trips() const { return slot_.writes(); }

 private:
  round_trip_slot slot_;
  saving::game_keeper keeper_{slot_, false, std::nullopt};
  std::string broken_;
  int checked_ = 0;
};

}  // namespace hooves::fuzzing

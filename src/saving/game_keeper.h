#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "saving/results_log.h"
#include "saving/tally.h"

namespace hooves::saving {

// Keeps what lasts of a game as it is played: the save, rewritten after every change that
// matters (never while a race runs), the tally of the players' money, and the results log.
class game_keeper final : public game_listener {
 public:
  // A new game moves an earlier save aside when it first saves; a continued one replaces it.
  game_keeper(std::optional<std::filesystem::path> save_file, bool continued,
              std::optional<results_log> log);

  void on_event(game& g, const game_event& event) override;

  saving::tally& tally() { return tally_; }
  // Writes the save now.
  void save(game& g);
  // What the save holds now: the game's records, its players' names and the tally.
  std::string save_bytes(const game& g) const;
  // A confirmed quit: the save is removed when it holds this game.
  void forget();
  // True once the game is in the save file: saved by this run, or picked up from it.
  bool saved() const { return saved_; }
  // The first save or log line that could not be written, empty when none failed.
  const std::string& error() const { return error_; }

 private:
  std::optional<std::filesystem::path> file_;
  bool moved_aside_;
  std::optional<results_log> log_;
  saving::tally tally_;
  std::vector<settled_bet> race_bets_;
  std::string error_;
  bool saved_;
};

}  // namespace hooves::saving

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "saving/results_log.h"
#include "saving/save_slot.h"
#include "saving/saved_game_json.h"

namespace hooves::saving {

// The rules of saving, for every front end: the save is rewritten in its slot after every
// change that matters, and before a race runs, so that a race once run is decided; a new game
// puts the earlier save aside when it first saves; a confirmed quit removes only the game's
// own save; a settled race is logged once the save holds it. A save that fails puts a notice
// on the game's status line, and play goes on.
class game_keeper final : public game_listener {
 public:
  // A continued game's slot holds it already; `at_start` is a trouble found before play, such
  // as no usable state folder, told at once.
  game_keeper(save_slot& slot, bool continued, std::optional<results_log> log,
              std::optional<slot_fault> at_start = std::nullopt);

  void on_event(game& g, const game_event& event) override;

  // A continued game, before it plays: goes on with the marks of the lines its save kept, and
  // writes the lines the save still owes the log, leaving out those the log holds already. A
  // game that no longer logs leaves them unwritten.
  void write_owed_log_lines(const log_account& kept);

  // Makes the notice of a save that failed, or of the trouble found at the start, or else of
  // owed lines the log did not take, the game's notice.
  void show_trouble(game& g) const;
  // Writes the save now.
  void save(game& g);
  // What the save holds now: the game's records, its players' names, the tally and what
  // decides the coming race.
  std::string save_bytes(const game& g) const;
  // A confirmed quit: the save is removed when it holds this game, and nothing can pick the
  // game up again, so races still waiting for a save are logged.
  void forget();
  // True when the last save succeeded (or a continued game has not needed one yet).
  bool saved() const { return saved_; }
  // Why the last save failed, for the way out; empty when it did not.
  std::string error() const { return fault_ ? fault_->error : std::string(); }
  // The first line of the results log that could not be written, empty when none failed.
  const std::string& log_error() const { return log_fault_; }

 private:
  void log_waiting_races(game& g);
  // Appends a line; the first line the log did not take is told on the way out.
  slot_result<done> log(const std::string& line);
  // The mark of the next line the game logs.
  line_mark next_mark();

  save_slot& slot_;
  bool own_save_;  // the slot holds this game: saved by this run, or picked up from it
  std::optional<results_log> log_;
  std::vector<settled_bet> race_bets_;
  // Lines of settled races, and of Leave Track and unit changes, not yet in the log. Until a
  // save holds its moment a line waits: a game picked up from an earlier save runs those
  // races again, with the same results, and logs them then. Every save holds the lines still
  // waiting, so that a game ended between a save and the log's write owes none for good.
  std::vector<std::string> unlogged_;
  std::string mark_;  // of every line this game logs
  std::int64_t next_line_ = 1;
  bool race_under_way_ = false;
  bool saved_;
  std::optional<slot_fault> fault_;  // of the last save, or found at the start
  std::string log_fault_;
  std::optional<save_trouble> owed_unlogged_;  // why owed lines were not written at the start
};

// The status line's words for a game that is not being saved, or for a log that failed.
std::string not_saved_notice(save_trouble trouble);
std::string not_logged_notice(save_trouble trouble);

}  // namespace hooves::saving

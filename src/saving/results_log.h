#pragma once

#include <ctime>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "game/game.h"
#include "records/result.h"
#include "saving/save_slot.h"

namespace hooves::saving {

// A bet as the settlement left it.
struct settled_bet {
  records::player_number player = 0;
  records::bet_kind kind;
  records::dollars stake = 0;
  records::dollars payout = 0;  // 0 for a losing bet
};

// What every line carries of the game that wrote it: the game's mark, the same on all its
// lines also once it is picked up again, and the line's number among them, so that a line is
// known again in the log and never written twice.
struct line_mark {
  std::string game;  // 16 hex digits
  std::int64_t line = 1;
};

// The log's lines, one JSON object each ending in a newline, told apart by their "event";
// docs/results-log.schema.json describes every field.

// A settled race: the time, the race's number in the game, the field with its published
// speeds, trend marks and odds, the finishing order, the bets settled and every balance after.
std::string race_log_line(game& g, const line_mark& mark, std::time_t when, std::int64_t race,
                          std::span<const settled_bet> bets);

// A player leaving the track after `races` races: the balance taken away, and the balance and
// unit the player starts again with.
std::string leave_log_line(game& g, const line_mark& mark, std::time_t when, std::int64_t races,
                           records::player_number player, records::dollars taken_away);

// A player's new betting unit, after `races` races.
std::string unit_log_line(game& g, const line_mark& mark, std::time_t when, std::int64_t races,
                          records::player_number player);

// A new game's mark, drawn from the system's random device rather than the game's own random
// source, which decides the races.
std::string new_game_mark();

// The results log, a file the lines are appended to.
class results_log {
 public:
  // Opens the file for appending, making it with mode 0600; a failure when it cannot be opened
  // or is not a regular file (a FIFO, a device, a folder).
  static result<results_log> open(const std::filesystem::path& file);
  // A log the saved game was writing to: only a file that is there already, so that a save
  // never makes one.
  static result<results_log> open_existing(const std::filesystem::path& file);
  results_log(results_log&& other) noexcept;
  results_log& operator=(results_log&& other) noexcept;
  ~results_log();

  // Appends a line in one write, so that lines of two games never mix; a line the file took
  // only part of is cut off again, so that the next line does not join it.
  slot_result<done> append(const std::string& line);
  // Of `lines`, those the file does not hold yet, in their order; a failure when the file
  // cannot be read back.
  result<std::vector<std::string>> not_yet_written(std::span<const std::string> lines) const;
  // The file's absolute name, as the save keeps it.
  const std::filesystem::path& file() const { return file_; }

 private:
  results_log(int fd, std::string name, std::filesystem::path file)
      : fd_(fd), name_(std::move(name)), file_(std::move(file)) {}
  static result<results_log> open_with(const std::filesystem::path& file, int flags);
  int fd_ = -1;
  std::string name_;
  std::filesystem::path file_;
};

}  // namespace hooves::saving

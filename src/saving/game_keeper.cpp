#include "saving/game_keeper.h"

#include <unistd.h>

#include <ctime>

#include "saving/save_files.h"
#include "saving/saved_game_json.h"

namespace hooves::saving {

game_keeper::game_keeper(std::optional<std::filesystem::path> save_file, bool continued,
                         std::optional<results_log> log)
    : file_(std::move(save_file)),
      moved_aside_(continued),
      log_(std::move(log)),
      saved_(continued && file_) {}

void game_keeper::on_event(game& g, const game_event& event) {
  using kind = game_event::kind;
  switch (event.what) {
    case kind::bet_placed:
      tally_.of(event.player).staked += event.amount;
      break;
    case kind::left_track:
      tally_.of(event.player).taken_away += event.amount;
      break;
    case kind::bet_settled:
      tally_.of(event.player).won += event.payout;
      race_bets_.push_back({event.player, event.bet, event.amount, event.payout});
      return;
    case kind::race_settled:
      ++tally_.races;
      if (log_ && !log_->append(race_log_line(g, std::time(nullptr), tally_.races, race_bets_)) &&
          error_.empty()) {
        error_ = "could not write a line of the results log";
      }
      race_bets_.clear();
      // The save waits for the next field, so that a game picked up again never runs a
      // settled race's field a second time.
      return;
    case kind::unit_changed:
    case kind::turn_ended:
    case kind::race_over:
      break;
  }
  save(g);
}

void game_keeper::save(game& g) {
  if (!file_) return;
  if (!moved_aside_) {
    moved_aside_ = true;
    const auto previous = file_->parent_path() / previous_save_name;
    std::error_code missing;
    if (std::filesystem::exists(*file_, missing)) {
      if (const auto moved = move_file(*file_, previous); !moved && error_.empty()) {
        error_ = moved.error();
      }
    }
  }
  const auto replaced = replace_file(*file_, save_bytes(g));
  if (replaced) {
    saved_ = true;
  } else if (error_.empty()) {
    error_ = replaced.error();
  }
}

std::string game_keeper::save_bytes(const game& g) const {
  std::vector<std::string> names(g.player_names.begin(), g.player_names.end());
  while (!names.empty() && names.back().empty())
    names.pop_back();
  return encode_saved_game(g.records, names, tally_);
}

void game_keeper::forget() {
  // Only this game's own save goes: a new game quit before it first saved leaves the save of
  // an earlier one where it is.
  if (file_ && saved_) ::unlink(file_->c_str());
  saved_ = false;
}

}  // namespace hooves::saving

#include "saving/game_keeper.h"

#include <ctime>

#include "game/windows.h"

namespace hooves::saving {

namespace {

std::string_view words_for(save_trouble trouble) {
  switch (trouble) {
    case save_trouble::disk_full:
      return "no space left";
    case save_trouble::too_large:
      return "file too large";
    case save_trouble::no_permission:
      return "no permission";
    case save_trouble::read_only:
      return "read-only disk";
    case save_trouble::no_folder:
      return "no state folder";
    case save_trouble::blocked:
      return "storage blocked";
    case save_trouble::taken:
      return "save in use";
    case save_trouble::failed:
      break;
  }
  return "write failed";
}

}  // namespace

std::string not_saved_notice(save_trouble trouble) {
  return " Game not being saved: " + std::string(words_for(trouble));
}

std::string not_logged_notice(save_trouble trouble) {
  return " Race not logged: " + std::string(words_for(trouble));
}

game_keeper::game_keeper(save_slot& slot, bool continued, std::optional<results_log> log,
                         std::optional<slot_fault> at_start)
    : slot_(slot),
      own_save_(continued),
      log_(std::move(log)),
      saved_(continued && !at_start),
      fault_(std::move(at_start)) {
  if (log_) mark_ = new_game_mark();
}

void game_keeper::write_owed_log_lines(const log_account& kept) {
  if (!log_) return;
  if (!kept.game.empty()) {
    mark_ = kept.game;
    next_line_ = kept.next_line;
  }
  if (kept.owed.empty()) return;
  // A log that cannot be read back gets every owed line: a line twice, known by its mark, is
  // better than a balance unaccounted for.
  const auto missing = log_->not_yet_written(kept.owed);
  for (const std::string& line : missing ? *missing : kept.owed) {
    const auto logged = log(line);
    if (!logged && !owed_unlogged_) owed_unlogged_ = logged.why().trouble;
  }
}

line_mark game_keeper::next_mark() {
  return {mark_, next_line_++};
}

void game_keeper::on_event(game& g, const game_event& event) {
  using kind = game_event::kind;
  switch (event.what) {
    case kind::bet_settled:
      race_bets_.push_back({event.player, event.bet, event.amount, event.payout});
      return;
    case kind::race_settled:
      // Written down while the race's field is still the current one; logged once a save
      // holds the settled race, which is when the next field is drawn.
      if (log_)
        unlogged_.push_back(
            race_log_line(g, next_mark(), std::time(nullptr), g.tally.races, race_bets_));
      race_bets_.clear();
      race_under_way_ = false;
      return;
    case kind::race_started:
      race_under_way_ = true;
      break;
    case kind::race_over:
      race_under_way_ = false;
      break;
    // Money that moves outside a race, and a unit that changes what the next bets cost, have
    // lines of their own, so that the log accounts for every balance; like a race's, each is
    // logged once the save holds it.
    case kind::left_track:
      if (log_) {
        unlogged_.push_back(leave_log_line(g, next_mark(), std::time(nullptr), g.tally.races,
                                           event.player, event.amount));
      }
      break;
    case kind::unit_changed:
      if (log_)
        unlogged_.push_back(
            unit_log_line(g, next_mark(), std::time(nullptr), g.tally.races, event.player));
      break;
    case kind::bet_placed:
    case kind::turn_ended:
      break;
  }
  save(g);
}

void game_keeper::save(game& g) {
  // The earlier game's save stays where it is until it has been copied aside, so that no
  // instant leaves neither game saved.
  slot_result<done> kept = own_save_ ? done{} : slot_.put_aside();
  if (kept) kept = slot_.write(save_bytes(g));
  saved_ = kept.has_value();
  if (saved_) {
    own_save_ = true;
    fault_.reset();
    g.notice.clear();
    log_waiting_races(g);
    return;
  }
  fault_ = kept.why();
  const std::string told = g.notice;
  show_trouble(g);
  // A new notice is told where the game is now, a race included, not only when a menu next
  // opens; one told already is left to the menus.
  if (g.notice != told) show_notice(g);
}

std::string game_keeper::save_bytes(const game& g) const {
  std::vector<std::string> names(g.player_names.begin(), g.player_names.end());
  while (!names.empty() && names.back().empty())
    names.pop_back();
  if (!log_)
    return encode_saved_game(g.records, names, g.tally, {g.io.random.state(), race_under_way_});
  return encode_saved_game(g.records, names, g.tally, {g.io.random.state(), race_under_way_},
                           log_->file().string(), {mark_, next_line_, unlogged_});
}

void game_keeper::forget() {
  // Only this game's own save goes: a new game quit before it first saved leaves the save of
  // an earlier one where it is.
  if (own_save_) slot_.remove();
  own_save_ = false;
  saved_ = false;
  if (!log_) return;
  for (const std::string& line : unlogged_) {
    if (const auto logged = log_->append(line); !logged && log_fault_.empty())
      log_fault_ = logged.error();
  }
  unlogged_.clear();
}

void game_keeper::log_waiting_races(game& g) {
  if (!log_) return;
  for (const std::string& line : unlogged_) {
    if (const auto logged = log(line); !logged) g.notice = not_logged_notice(logged.why().trouble);
  }
  unlogged_.clear();
}

slot_result<done> game_keeper::log(const std::string& line) {
  auto logged = log_->append(line);
  if (!logged && log_fault_.empty()) log_fault_ = logged.error();
  return logged;
}

void game_keeper::show_trouble(game& g) const {
  if (fault_) {
    g.notice = not_saved_notice(fault_->trouble);
  } else if (owed_unlogged_) {
    g.notice = not_logged_notice(*owed_unlogged_);
  }
}

}  // namespace hooves::saving

/*
 * Turns settled races, departures and unit changes into one-line JSON texts and appends them to a
 * file that stays open as long as the log object does. The line builders read the game's records
 * as they stand at the call, so they must run before those records move on. From then on a line is
 * fixed text, its time and mark included: game_keeper keeps it in the save, appends it later, and
 * may pass it to not_yet_written, which looks for exactly the same bytes in the file.
 */
#include "saving/results_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <random>
#include <string_view>
#include <unordered_set>

#include "field/odds.h"
#include "field/published_speed.h"
#include "field/stable.h"
#include "records/constant_tables.h"
#include "records/updates.h"
#include "saving/player_names.h"
#include "saving/save_files.h"

namespace hooves::saving {

namespace {

using nlohmann::json;

std::string utc_time(std::time_t when) {
  std::tm parts{};
  gmtime_r(&when, &parts);
  // A four-digit year gives 20 characters and a terminator, which the 32 bytes hold with room to
  // spare.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

// The empty word stands both for a post without a published speed and for a speed without a trend.
std::string_view trend_word(const game& g, records::post_number post) {
  const auto published = field::published_speed_at(g, post);
  if (!published) return "";
  switch (published->mark) {
    case field::trend::up:
      return "up";
    case field::trend::down:
      return "down";
    case field::trend::none:
      break;
  }
  return "";
}

// Missing odds become a JSON null, so the key stays in the line and is not mistaken for odds of 0.
json odds_of_entry(const game& g, records::entry_number entry, records::odds_kind kind) {
  const auto odds = field::odds_of(g, entry, kind);
  if (!odds) return nullptr;
  return *odds;
}

// A horse whose stable is not known gets no "horse" key, and one without a speed record gets no
// "speed" key; readers of the log must allow for both.
json field_of(game& g) {
  json field = json::array();
  for (const auto& horse : g.records.all<records::horse_id>()) {
    json entry = {{"post", horse.post}, {"stable", horse.stable}};
    if (const auto known = field::stable_horse(horse.stable)) {
      entry["horse"] = std::string(known->name);
    }
    for (const auto& s : g.records.all<records::horse_old_new_speed>()) {
      if (s.stable == horse.stable) entry["speed"] = s.old_speed;
    }
    entry["trend"] = std::string(trend_word(g, horse.post));
    json odds = json::object();
    for (records::odds_kind kind :
         {records::odds_kind::win, records::odds_kind::place, records::odds_kind::show}) {
      // For win, place and show the entry number is the horse's post; quinellas_of passes a pair
      // number instead.
      odds[std::string(records::name_of(kind))] = odds_of_entry(g, horse.post, kind);
    }
    entry["odds"] = std::move(odds);
    field.push_back(std::move(entry));
  }
  return field;
}

json quinellas_of(const game& g) {
  json pairs = json::array();
  for (records::entry_number pair : records::quinella_pair) {
    pairs.push_back(
        {{"pair", pair}, {"odds", odds_of_entry(g, pair, records::odds_kind::quinella)}});
  }
  return pairs;
}

// A settled bet's kind in the words its odds are logged under.
std::string_view kind_word(records::bet_kind::alternative alt) {
  const auto kind = records::odds_kind_of(alt);
  return kind ? records::name_of(*kind) : "";
}

json bet_of(const game& g, const settled_bet& b) {
  json out = {{"player", b.player},
              {"name", utf8_name(player_label(g, b.player))},
              {"kind", std::string(kind_word(b.kind.alt))},
              {"stake", b.stake},
              {"payout", b.payout}};
  // The same argument means a pair for one kind of bet and a horse for the others, so the key
  // changes with the kind.
  out[b.kind.alt == records::bet_kind::alternative::q ? "pair" : "horse"] = b.kind.argument;
  return out;
}

}  // namespace

std::string race_log_line(game& g, const line_mark& mark, std::time_t when, std::int64_t race,
                          std::span<const settled_bet> bets) {
  json finish = json::array();
  for (const auto& r : g.records.all<records::horse_result>()) {
    finish.push_back({{"mark", std::string(records::name_of(r.mark))}, {"post", r.post}});
  }
  // Made an array from the start, so that a race without bets logs [] where a default json value
  // would log null.
  json settled = json::array();
  for (const settled_bet& b : bets)
    settled.push_back(bet_of(g, b));
  json balances = json::array();
  // Every player is listed, whether or not they bet, so one race line gives all the balances at
  // that moment.
  for (records::player_number p = 1; p <= records::player_count; ++p) {
    balances.push_back({{"player", p},
                        {"name", utf8_name(player_label(g, p))},
                        {"balance", records::get_winnings(g.records, p)}});
  }
  const auto house = g.records.first_record<records::bookie>();
  // The library's default object sorts its keys, so the text does not follow the order written
  // here.
  const json line = {{"event", "race"},
                     {"game", mark.game},
                     {"line", mark.line},
                     {"time", utc_time(when)},
                     {"race", race},
                     {"field", field_of(g)},
                     {"quinellas", quinellas_of(g)},
                     {"finish", std::move(finish)},
                     {"bets", std::move(settled)},
                     {"balances", std::move(balances)},
                     {"bookie", house ? house->amount : 0}};
  // dump() without an indent puts the object on one line and escapes line breaks inside strings,
  // so the newline added here is the only one. not_yet_written relies on that to split the file.
  // dump() also throws on text that is not UTF-8, which is why names go through utf8_name first.
  return line.dump() + "\n";
}

// game_keeper passes the same tally here that race_log_line gets as its race number, so a
// departure while the tally is 7 is logged with after_race 7.
std::string leave_log_line(game& g, const line_mark& mark, std::time_t when, std::int64_t races,
                           records::player_number player, records::dollars taken_away) {
  const auto house = g.records.first_record<records::bookie>();
  const json line = {{"event", "leave_track"},
                     {"game", mark.game},
                     {"line", mark.line},
                     {"time", utc_time(when)},
                     {"after_race", races},
                     {"player", player},
                     {"name", utf8_name(player_label(g, player))},
                     {"took_away", taken_away},
                     {"balance", records::get_winnings(g.records, player)},
                     {"unit", records::get_bet_unit(g.records, player)},
                     {"bookie", house ? house->amount : 0}};
  return line.dump() + "\n";
}

// The unit is read from the records, so the change must already be recorded when this is called.
std::string unit_log_line(game& g, const line_mark& mark, std::time_t when, std::int64_t races,
                          records::player_number player) {
  const json line = {{"event", "unit"},
                     {"game", mark.game},
                     {"line", mark.line},
                     {"time", utc_time(when)},
                     {"after_race", races},
                     {"player", player},
                     {"name", utf8_name(player_label(g, player))},
                     {"unit", records::get_bet_unit(g.records, player)}};
  return line.dump() + "\n";
}

std::string new_game_mark() {
  std::random_device device;
  const auto high = static_cast<unsigned long>(device());
  const auto low = static_cast<unsigned long>(device());
  char text[17];
  // Zero padding and the masks keep each half at exactly 8 digits, even where unsigned long has 64
  // bits: halves of 1 and 255 give 00000001000000ff. With the terminator that fills the 17 bytes.
  std::snprintf(text, sizeof text, "%08lx%08lx", high & 0xffffffffUL, low & 0xffffffffUL);
  return text;
}

result<results_log> results_log::open(const std::filesystem::path& file) {
  return open_with(file, O_CREAT);
}

// Without O_CREAT a missing file is a failure instead of a new, empty log.
result<results_log> results_log::open_existing(const std::filesystem::path& file) {
  return open_with(file, 0);
}

result<results_log> results_log::open_with(const std::filesystem::path& file, int flags) {
  std::error_code error;
  // Kept so that not_yet_written can open the file again even if the working directory changes;
  // messages use the name as it was given.
  const std::filesystem::path absolute = std::filesystem::absolute(file, error);
  if (error) return failure{error.message()};
  // Opened without waiting: a FIFO with no reader fails at once instead of hanging the start.
  const int fd =
      ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | flags, 0600);
  if (fd < 0) return failure{std::strerror(errno)};
  struct stat kind {};
  // A FIFO that has a reader, or a device, does open, so the type is checked too, on the
  // descriptor and not the path, so that it is the opened file that is judged.
  if (::fstat(fd, &kind) != 0 || !S_ISREG(kind.st_mode)) {
    ::close(fd);
    return failure{"it is not a regular file"};
  }
  return results_log(fd, file.string(), absolute.lexically_normal());
}

results_log::results_log(results_log&& other) noexcept
    : fd_(other.fd_), name_(std::move(other.name_)), file_(std::move(other.file_)) {
  // Leaves the moved-from log nothing to close, so the descriptor has one owner.
  other.fd_ = -1;
}

results_log& results_log::operator=(results_log&& other) noexcept {
  // The descriptor held here before passes to the other log, whose destructor closes it.
  std::swap(fd_, other.fd_);
  std::swap(name_, other.name_);
  std::swap(file_, other.file_);
  return *this;
}

results_log::~results_log() {
  if (fd_ >= 0) ::close(fd_);
}

slot_result<done> results_log::append(const std::string& line) {
  // O_APPEND places the write at the end anyway; the offset is taken only to know where to cut the
  // file back to.
  const off_t end = ::lseek(fd_, 0, SEEK_END);
  ssize_t written = -1;
  do {
    written = ::write(fd_, line.data(), line.size());
  } while (written < 0 && errno == EINTR);
  if (written == static_cast<ssize_t>(line.size())) return done{};
  // A short write sets no errno, so its reason has to come from short_write_error.
  const int error = written < 0 ? errno : short_write_error(fd_);
  std::string why = "cannot write to the results log " + name_ + ": " + std::strerror(error);
  // With 500 bytes in the file and 80 of a 120-byte line written, the file is cut back to 500. The
  // reason is already in the message by now, so an errno set by ftruncate cannot replace it.
  if (written > 0 && (end < 0 || ::ftruncate(fd_, end) != 0)) {
    why += "; part of a line is left at its end";
  }
  return slot_fault{trouble_of(error), std::move(why)};
}

// Gives back the lines the file lacks, in the order they came. A second descriptor is needed
// because fd_ is open for writing only.
result<std::vector<std::string>> results_log::not_yet_written(
    std::span<const std::string> lines) const {
  const std::string cannot = "cannot read back the results log " + name_ + ": ";
  const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return failure{cannot + std::strerror(errno)};
  struct stat read_back {};
  struct stat written {};
  // The name may have been given to another file since the log was opened.
  if (::fstat(fd, &read_back) != 0 || ::fstat(fd_, &written) != 0 ||
      read_back.st_dev != written.st_dev || read_back.st_ino != written.st_ino) {
    ::close(fd);
    return failure{cannot + "it is no longer the file the game writes to"};
  }
  // Both sets hold views into the caller's strings. A match therefore inserts the view found in
  // wanted, not one of the buffer below, which is cleared after each line.
  std::unordered_set<std::string_view> held;
  const std::unordered_set<std::string_view> wanted(lines.begin(), lines.end());
  std::size_t longest = 0;
  for (const std::string& line : lines)
    longest = std::max(longest, line.size());
  // A line longer than every line looked for is skipped, not kept whole.
  std::string line;
  bool too_long = false;
  char buffer[1 << 16];
  // The line and its too_long flag outlive each read, so a line split across two buffers is still
  // compared whole.
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(fd);
      return failure{cannot + std::strerror(error)};
    }
    // Text after the last newline is not compared, so a line cut short at the end of the file
    // counts as missing.
    if (got == 0) break;
    for (const char c : std::string_view(buffer, static_cast<std::size_t>(got))) {
      if (!too_long) line += c;
      if (c == '\n') {
        if (!too_long && wanted.contains(line)) held.insert(*wanted.find(line));
        line.clear();
        too_long = false;
      } else if (line.size() >= longest) {
        // Sizes include the newline: if the longest line wanted has 5 bytes, 5 bytes without a
        // newline can no longer match, and the rest is skipped up to the next newline.
        too_long = true;
      }
    }
  }
  ::close(fd);
  std::vector<std::string> missing;
  for (const std::string& each : lines) {
    if (!held.contains(each)) missing.push_back(each);
  }
  return missing;
}

}  // namespace hooves::saving

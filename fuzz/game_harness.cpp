/*
 * Turns fuzz bytes into a whole headless game and checks it as it runs. play_checked_game takes
 * the seed from the front and gives the rest to checking_keyboard, which inspects the game and the
 * screen each time a new stroke is asked for. Saves are checked separately, by round_trip_keeper
 * as game events arrive. Both stop a faulty game by throwing input_closed, the same exception that
 * ends a game whose bytes run out, so the report tells the two apart by the stored fault text.
 */
#include "game_harness.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "game/game.h"
#include "game/windows.h"
#include "platform/headless.h"
#include "platform/pc_keys.h"
#include "platform/platform_error.h"
#include "platform/random.h"
#include "records/invariants.h"
#include "records/record_store.h"
#include "saving/game_keeper.h"
#include "saving/save_loader.h"
#include "saving/saved_game_json.h"
#include "shell/play.h"

namespace hooves::fuzzing {

namespace {

namespace pc = platform::pc_keys;

// Most bytes stand for the keys a player uses, so that the fuzzer reaches deep into the game;
// the rest are passed on as raw key codes.
struct key_stroke {
  std::uint8_t code;
  // True when the game must read the prefix code first and then this scan code.
  bool extended;
};
// Picked by the byte modulo 16, so byte 18 is entry 2, Up. The 128 values below 0x80 share out
// evenly, eight to an entry, and a key listed twice gets sixteen. Reordering the entries changes
// what kept inputs and the tests' bytes play.
constexpr std::array<key_stroke, 16> common_keys = {{
    {pc::enter, false},
    {pc::escape, false},
    {pc::scan::up, true},
    {pc::scan::down, true},
    {pc::scan::left, true},
    {pc::scan::right, true},
    {pc::scan::home, true},
    {pc::scan::end, true},
    {pc::scan::f1, true},
    {'y', false},
    {'n', false},
    {pc::scan::page_up, true},
    {pc::scan::page_down, true},
    {pc::scan::down, true},  // again: walking the menus is the commonest thing players do
    {pc::enter, false},
    {' ', false},
}};

// Reads the bottom row of the screen cell by cell, which is how the checks learn what the game is
// telling the player.
std::string status_line_text(const platform::text_screen& s) {
  std::string text;
  for (int c = 0; c < platform::screen_columns; ++c) {
    text += static_cast<char>(s.at(platform::screen_rows - 1, c).character);
  }
  return text;
}

// A keyboard that checks the game before handing out each key.
class checking_keyboard final : public platform::keyboard {
 public:
  checking_keyboard(std::span<const std::uint8_t> bytes, game*& g, platform::text_screen& s)
      : bytes_(bytes), game_(g), screen_(s) {}

  std::uint8_t read_key() override {
    // A key stroke's scan code follows its 0 at once; the game is checked between strokes.
    if (!after_prefix_) check();
    const std::uint8_t code = next_code();
    // A prefix code right after a prefix is that stroke's second half, not the start of another,
    // so the flag drops and the next read is checked again.
    after_prefix_ = code == pc::extended_prefix && !after_prefix_;
    return code;
  }

  const std::string& broken() const { return broken_; }

 private:
  std::uint8_t next_code() {
    // The second half of an extended stroke goes out before another byte is taken, so one byte can
    // serve two reads.
    if (pending_scan_) {
      const std::uint8_t scan = *pending_scan_;
      pending_scan_.reset();
      return scan;
    }
    if (next_ >= bytes_.size()) throw platform::input_closed("the fuzz input ran out");
    const std::uint8_t byte = bytes_[next_++];
    // The low seven bits are the code itself: 0xF9 gives 0x79, which is 'y'. 0x80 gives 0, the
    // prefix, so the read after it goes unchecked.
    if (byte >= 0x80) return static_cast<std::uint8_t>(byte & 0x7F);
    const key_stroke& k = common_keys[byte % common_keys.size()];
    if (k.extended) {
      pending_scan_ = k.code;
      return pc::extended_prefix;
    }
    return k.code;
  }

  // Keeps the first fault and ends the game by exception; it never returns, so the checks after a
  // failed one are not reached.
  void fail(const std::string& what) {
    if (broken_.empty()) broken_ = what;
    throw platform::input_closed("invariant broken: " + what);
  }

  void check() {
    if (!game_) return;
    // This goes first because the sums below take the front bookie record, which must exist.
    if (auto broken = broken_invariant(*game_); !broken.empty()) fail(broken);
    records::record_store& r = game_->records;

    // Money only leaves the game with a player who leaves the track.
    const std::string status = status_line_text(screen_);
    if (status.starts_with(" Player ") && status.find(" is leaving") != std::string::npos) {
      const int leaving = status[8] - '0';
      if (leaving >= 1 && leaving <= records::player_count && !counted_departure_) {
        // In " Player 3 is leaving" the digit is character 8. The balance comes from the previous
        // check, as the player's record may already be gone, and the flag keeps a message that
        // stays up over several strokes from being counted twice.
        departed_ += last_winnings_[static_cast<std::size_t>(leaving)];
        counted_departure_ = true;
      }
    } else {
      counted_departure_ = false;
    }
    records::dollars total = r.all<records::bookie>().front().amount;
    for (const auto& w : r.all<records::winnings>())
      total += w.amount;
    // A player's gain is the bookie's loss. With a bookie at -40 and a player at 40 the sum is 0;
    // once that player has left, the 40 in departed_ keeps it there.
    if (total + departed_ != 0) fail("the bookie and the players' money do not add up");
    // Cleared before refilling, so that a player without a record does not keep an old balance
    // that a later departure would count.
    for (auto& w : last_winnings_)
      w = 0;
    for (const auto& w : r.all<records::winnings>()) {
      last_winnings_[static_cast<std::size_t>(w.player)] = w.amount;
    }
    // The house holds every stake it took and paid out every win.
    records::dollars taken_in = 0;
    // A player who staked 10 and won 30 adds -20, so with nobody else betting the bookie must
    // stand at -20.
    for (const auto& p : game_->tally.players)
      taken_in += p.staked - p.won;
    if (taken_in != r.all<records::bookie>().front().amount) {
      fail("the tally of stakes and wins does not add up to the bookie");
    }

    // The key after the tote board prompt comes once the race has been settled.
    if (settling_) {
      if (!r.all<records::bet>().empty()) fail("a bet is still open after settlement");
      ++settled_races_;
    }
    settling_ = status.starts_with(" Press Enter for Tote Board");
  }

 public:
  // Counts bytes used after the seed, not codes handed to the game.
  std::uint64_t keys() const { return next_; }
  int settled_races() const { return settled_races_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t next_ = 0;
  std::optional<std::uint8_t> pending_scan_;
  // A reference to the caller's pointer, because the keyboard is built before the game it checks;
  // checks are skipped while it is null.
  game*& game_;
  platform::text_screen& screen_;
  std::string broken_;
  records::dollars departed_ = 0;
  // Indexed by player number, which starts at 1, hence the extra element.
  std::array<records::dollars, records::player_count + 1> last_winnings_{};
  bool counted_departure_ = false;
  bool settling_ = false;
  bool after_prefix_ = false;
  int settled_races_ = 0;
};

}  // namespace

std::string broken_invariant(game& g) {
  if (std::string broken = records::broken_invariant(g.records); !broken.empty()) return broken;
  for (int number : g.io.screen.open_windows()) {
    if (number < platform::lowest_window_number || number > platform::highest_window_number) {
      return "a window number is out of range";
    }
  }
  return "";
}

std::string broken_round_trip(const game& g, const std::string& bytes) {
  std::vector<std::string> names;
  // Empty names are dropped, so the loaded list is compared with the names in use, in their order.
  for (const std::string& name : g.player_names) {
    if (!name.empty()) names.push_back(name);
  }
  // Picked up as a program picks it up, on a source of its own.
  platform::seeded_random tried(0);
  const auto loaded = saving::load_saved_game(bytes, tried);
  if (!loaded) return "a saved game does not load: " + loaded.error();
  if (!(loaded->records == g.records)) return "a saved game loads other records";
  if (loaded->names != names) return "a saved game loads other names";
  if (!(loaded->tally == g.tally)) return "a saved game loads another tally";
  // Comparing bytes also covers the decider, which none of the comparisons above looks at.
  if (saving::encode_saved_game(loaded->records, loaded->names, loaded->tally, loaded->decider) !=
      bytes) {
    return "a loaded game saves other bytes";
  }
  return "";
}

saving::slot_result<std::optional<std::string>> round_trip_slot::read() {
  return bytes_;
}

saving::slot_result<done> round_trip_slot::write(std::string_view bytes) {
  bytes_ = std::string(bytes);
  // Counting writes lets the keeper notice a new save even when its bytes equal the last one's.
  ++writes_;
  return done{};
}

void round_trip_keeper::on_event(game& g, const game_event& event) {
  // The real keeper acts first, so that a save made for this event is in the slot to be checked.
  // Events that write nothing return at the next line.
  keeper_.on_event(g, event);
  if (slot_.writes() == checked_ || !broken_.empty()) return;
  checked_ = slot_.writes();
  broken_ = broken_round_trip(g, slot_.read()->value_or(""));
  if (!broken_.empty()) throw platform::input_closed("invariant broken: " + broken_);
}

game_report play_checked_game(std::span<const std::uint8_t> bytes) {
  std::uint64_t seed = 0;
  // An input shorter than eight bytes fills part of the seed, leaves the rest zero and gives no
  // keys.
  const std::size_t seed_bytes = std::min<std::size_t>(bytes.size(), sizeof seed);
  std::memcpy(&seed, bytes.data(), seed_bytes);

  platform::text_screen screen;
  game* playing = nullptr;
  round_trip_keeper keeper;
  checking_keyboard keys(bytes.subspan(seed_bytes), playing, screen);
  platform::scripted_random random(seed);
  platform::memory_file_reader files;
  files.files["QUIRTEL.HLP"] = "Help\n\tfor the fuzzer\n\x1b[2J\n";
  platform::counting_pacer pace;
  game g({screen, keys, random, files, pace});
  g.listener = &keeper;
  // Checking starts here, once the game is fully built.
  playing = &g;
  game_report report;
  try {
    shell::play_new_game(g);
    // Reached only when the game returns by itself; running out of keys or a failed check leaves
    // quit false.
    report.quit = true;
  } catch (const platform::input_closed&) {
    // The keys ran out, or a check failed.
  } catch (const platform::platform_error& e) {
    report.broken = std::string("the screen was misused: ") + e.what();
  }
  // A misused screen is reported first, then the keyboard's fault, then the keeper's; a later one
  // never replaces an earlier one.
  if (report.broken.empty()) report.broken = keys.broken();
  if (report.broken.empty()) report.broken = keeper.broken();
  report.keys = keys.keys();
  report.settled_races = keys.settled_races();
  return report;
}

}  // namespace hooves::fuzzing

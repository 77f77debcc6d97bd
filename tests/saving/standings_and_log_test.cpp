/*
 * Holds the standings text, the JSON line of a race and the sharing of log lines between a save
 * and the log file to exact results. The standings tests fill the records and a tally by hand and
 * compare what standings() returns at several widths. The log file tests set a game_keeper as the
 * game's listener and send it events with notify(). The keeper saves to a slot in memory and
 * appends to a real file, and the tests compare the two.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "records/invariants.h"
#include "records/updates.h"
#include "saving/game_keeper.h"
#include "saving/results_log.h"
#include "saving/save_loader.h"
#include "saving/standings.h"
#include "support/fixtures.h"
#include "support/headless_game.h"

namespace hooves::saving {
namespace {

TEST(Standings, NothingWhenNobodyBet) {
  testing::headless_game h;
  testing::lay_out_screen(h.g);
  tally kept;
  kept.races = 2;
  // A zero written for player 3 does not count as a bet, so the text stays empty.
  kept.of(3).taken_away = 0;
  EXPECT_EQ(standings(h.records(), {}, kept, 80), "");
}

// Three players who bet, one of them gone with a debt, and a bookie in the red.
struct SomeStandings : ::testing::Test {
  testing::headless_game h;
  tally kept;
  // Index 0 is player 1. The empty name is that of player 2, who has no bets and gets no row;
  // player 4 is past the end and is called "Player 4". The byte 94 is ö in code page 437 and must
  // come out as the UTF-8 pair C3 B6.
  const std::vector<std::string> names = {"Anna", "", "J\x94rg"};
  void SetUp() override {
    testing::lay_out_screen(h.g);
    records::add_to_winnings(h.records(), 1, 40);
    records::add_to_winnings(h.records(), 3, -12);
    records::add_to_bookie(h.records(), -18);
    kept.races = 3;
    // The fields are staked, won and taken away. Player 1 staked 20 and won 60, which makes the 40
    // put in the records above; player 4 staked 10, won 4 and took the loss of 6 away, so that
    // balance is 0.
    kept.of(1) = {20, 60, 0};
    kept.of(3) = {12, 0, 0};
    kept.of(4) = {10, 4, -6};
  }
};

TEST_F(SomeStandings, FromEightyColumnsAPlayerToALine) {
  // Total is the balance plus what was taken away: 0 + -6 = -6 for player 4. The row with ö is a
  // byte longer than the others, since the padding counts characters and not bytes.
  const std::string table =
      "Standings after 3 races\n"
      "Player        Balance     Staked        Won  Took away      Total\n"
      "Anna              $40        $20        $60         $0        $40\n"
      "J\xc3\xb6rg             -$12        $12         $0         $0       -$12\n"
      "Player 4           $0        $10         $4        -$6        -$6\n"
      "Bookie's balance: -$18\n"
      "Leader by Total: Anna ($40)\n";
  EXPECT_EQ(standings(h.records(), names, kept, 80), table);
  EXPECT_EQ(standings(h.records(), names, kept, 200), table);
}

TEST_F(SomeStandings, BelowEightyColumnsAPlayerToABlock) {
  const std::string blocks =
      "Standings after 3 races\n"
      "Anna\n"
      "  Balance     $40\n"
      "  Staked      $20\n"
      "  Won         $60\n"
      "  Took away    $0\n"
      "  Total       $40\n"
      "J\xc3\xb6rg\n"
      "  Balance    -$12\n"
      "  Staked      $12\n"
      "  Won          $0\n"
      "  Took away    $0\n"
      "  Total      -$12\n"
      "Player 4\n"
      "  Balance      $0\n"
      "  Staked      $10\n"
      "  Won          $4\n"
      "  Took away   -$6\n"
      "  Total       -$6\n"
      "Bookie's balance: -$18\n"
      "Leader by Total: Anna ($40)\n";
  // 79 is one short of the width that brings the table. At 20 and 0 even the title, 23 characters
  // long, does not fit, and the text still comes out whole and unchanged.
  for (const int width : {79, 60, 40, 20, 0}) {
    EXPECT_EQ(standings(h.records(), names, kept, width), blocks) << width;
  }
}

TEST_F(SomeStandings, TheLeaderIsTheLargestTotalEvenWhenItsBalanceIsNot) {
  kept.of(3).taken_away = 100;  // left the track with $100, then lost $12
  // The total is now -12 + 100 = 88, past player 1's 40, though player 1 still has the larger
  // balance.
  const std::string table = standings(h.records(), names, kept, 80);
  EXPECT_NE(
      table.find("J\xc3\xb6rg             -$12        $12         $0       $100        $88\n"),
      std::string::npos)
      << table;
  EXPECT_NE(table.find("Leader by Total: J\xc3\xb6rg ($88)\n"), std::string::npos) << table;
}

// Every line within the width, and the amounts apart from each other.
void expect_within(const std::string& table, std::size_t width) {
  std::istringstream lines(table);
  for (std::string line; std::getline(lines, line);) {
    std::size_t characters = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so C3 B6 adds one
    // and not two.
    for (const char c : line)
      characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    EXPECT_LE(characters, width) << line;
    EXPECT_EQ(line.find("$$"), std::string::npos) << line;
    // Two amounts that touch would show as a digit followed by a minus or dollar sign. Looking for
    // 0 as that digit is enough here, because the amounts in these tables end in 0.
    EXPECT_EQ(line.find("0-"), std::string::npos) << line;
    EXPECT_EQ(line.find("0$"), std::string::npos) << line;
  }
}

// Five players with the largest amounts the game holds, all tied.
struct LargestStandings : ::testing::Test {
  testing::headless_game h;
  tally kept;
  const std::vector<std::string> names = {"Anna", "Bartholo", "Cy", "Dorothea", "Emmanuel"};
  void SetUp() override {
    testing::lay_out_screen(h.g);
    const records::dollars most = records::most_dollars;
    records::add_to_bookie(h.records(), -most);
    for (records::player_number p = 1; p <= 5; ++p) {
      records::add_to_winnings(h.records(), p, -most);
      // A balance of -most and a debt of most taken away make a total of -2000000000000000, twice
      // the limit of a single amount and so the widest number. It is the same for all five, which
      // makes them all leaders.
      kept.of(p) = {most, most, -most};
    }
    kept.races = 12;
  }
};

// The title and the block of lines of every player, as the largest amounts give them.
std::string largest_blocks(const std::vector<std::string>& names) {
  std::string text = "Standings after 12 races\n";
  for (const std::string& name : names) {
    text += name +
            "\n"
            "  Balance    -$1000000000000000\n"
            "  Staked      $1000000000000000\n"
            "  Won         $1000000000000000\n"
            "  Took away  -$1000000000000000\n"
            "  Total      -$2000000000000000\n";
  }
  return text + "Bookie's balance: -$1000000000000000\n";
}

// Below 80 columns, and at 80 where the table would be wider, a block per player; the
// leaders' line breaks between names to fit.
TEST_F(LargestStandings, FortySixtyAndEightyColumns) {
  struct width_case {
    int width;
    std::string leaders;
  };
  // A break comes where the next piece would pass the width. At 40, "Cy," ends at column 37 and
  // the next name would reach 47; the second line has 20 characters, and the amount with its space
  // needs 21, one too many. At 60 the names end at 56 and only the amount moves down. At 80 the
  // whole line takes 77.
  const std::vector<width_case> cases = {
      {40,
       "Leaders by Total: Anna, Bartholo, Cy,\n"
       "  Dorothea, Emmanuel\n"
       "  (-$2000000000000000)\n"},
      {60,
       "Leaders by Total: Anna, Bartholo, Cy, Dorothea, Emmanuel\n"
       "  (-$2000000000000000)\n"},
      {80, "Leaders by Total: Anna, Bartholo, Cy, Dorothea, Emmanuel (-$2000000000000000)\n"},
  };
  for (const width_case& c : cases) {
    const std::string table = standings(h.records(), names, kept, c.width);
    expect_within(table, static_cast<std::size_t>(c.width));
    EXPECT_EQ(table, largest_blocks(names) + c.leaders) << c.width;
  }
}

TEST(Standings, EvenTheMostNegativeAmountIsWrittenWhole) {
  testing::headless_game h;
  testing::lay_out_screen(h.g);
  // The smallest 64-bit value has no positive counterpart, so writing a minus sign and then the
  // negated amount would overflow. Nothing is taken away, so the total does not pass the limit
  // either.
  records::add_to_winnings(h.records(), 2, std::numeric_limits<records::dollars>::min());
  tally kept;
  kept.of(2).staked = 2;
  const std::string table = standings(h.records(), {}, kept, 40);
  EXPECT_NE(table.find("  Balance    -$9223372036854775808\n"), std::string::npos) << table;
}

TEST_F(LargestStandings, AWideTerminalTakesTheTable) {
  const std::string table = standings(h.records(), names, kept, 110);
  // The rows fill 110 exactly: 30 characters to the end of the balance, then four more columns of
  // 20. This is also why 80 columns give blocks for these amounts.
  expect_within(table, 110);
  EXPECT_NE(table.find("\nEmmanuel    -$1000000000000000   $1000000000000000   $1000000000000000"
                       "  -$1000000000000000  -$2000000000000000\n"),
            std::string::npos)
      << table;
}

TEST(ResultsLog, ALineHoldsTheRaceAndItsMoney) {
  testing::headless_game h;
  testing::lay_out_screen(h.g);
  testing::place_example_field(h.g);
  h.g.player_names[1] = "Bo";
  records::record_store& r = h.records();
  r.add_record(records::horse_result{3, records::finish_mark::w});
  r.add_record(records::horse_result{1, records::finish_mark::p});
  r.add_record(records::horse_result{5, records::finish_mark::s});
  // The balances in the entry come from the records and not from the bets: player 1's lost stake
  // of 2 is not booked here, and the bookie stays at -8.
  records::add_to_winnings(r, 2, 8);
  records::add_to_bookie(r, -8);
  // The last two numbers are the stake and the payout; a lost bet is logged too, with a payout of
  // 0.
  const std::vector<settled_bet> bets = {{2, records::bet_kind::q(13), 2, 10},
                                         {1, records::bet_kind::w(4), 2, 0}};
  // The time is 365 days of 86400 seconds after the start of 1970, which was no leap year, so it
  // falls on midnight UTC of 1971-01-01 whatever the local time zone.
  const std::string line =
      race_log_line(h.g, {"00000000000000ff", 9}, std::time_t{86400} * 365, 7, bets);
  ASSERT_EQ(line.back(), '\n');
  EXPECT_EQ(line.find('\n'), line.size() - 1);
  const auto entry = nlohmann::json::parse(line);
  EXPECT_EQ(entry["game"], "00000000000000ff");
  EXPECT_EQ(entry["line"], 9);
  EXPECT_EQ(entry["time"], "1971-01-01T00:00:00Z");
  EXPECT_EQ(entry["race"], 7);
  ASSERT_EQ(entry["field"].size(), 5u);
  EXPECT_EQ(entry["field"][2], nlohmann::json::parse(R"({"post": 3, "stable": 3,
      "horse": "Jitter Bug", "speed": 83, "trend": "", "odds": {"win": 1, "place": 1,
      "show": 0}})"));
  // Odds of 4 agree with the payout above: a stake of 2 brings 2 * 4 and comes back itself, 10 in
  // all.
  EXPECT_EQ(entry["quinellas"][1], nlohmann::json::parse(R"({"pair": 13, "odds": 4})"));
  EXPECT_EQ(entry["finish"], nlohmann::json::parse(
                                 R"([{"mark": "w", "post": 3}, {"mark": "p", "post": 1},
                                     {"mark": "s", "post": 5}])"));
  EXPECT_EQ(entry["bets"], nlohmann::json::parse(R"([
      {"player": 2, "name": "Bo", "kind": "quinella", "pair": 13, "stake": 2, "payout": 10},
      {"player": 1, "name": "Player 1", "kind": "win", "horse": 4, "stake": 2, "payout": 0}])"));
  EXPECT_EQ(entry["balances"][1], nlohmann::json::parse(R"({"player": 2, "name": "Bo",
      "balance": 8})"));
  EXPECT_EQ(entry["bookie"], -8);
}

namespace fs = std::filesystem;

// A slot in memory, as the page keeps its game.
class memory_slot final : public save_slot {
 public:
  explicit memory_slot(std::optional<std::string> kept = std::nullopt) : bytes(std::move(kept)) {}
  slot_result<std::optional<std::string>> read() override { return bytes; }
  slot_result<done> write(std::string_view written) override {
    bytes = std::string(written);
    return done{};
  }
  slot_result<done> put_aside() override { return done{}; }
  void remove() override { bytes.reset(); }
  std::optional<std::string> bytes;
};

// A game with a field, kept in memory, that logs to a file of a folder of its own.
struct logging_game {
  fs::path folder;
  fs::path log_file;
  memory_slot slot;
  testing::headless_game h;
  logging_game() {
    // mkdtemp() writes its letters over the six X's in place, so it needs a buffer it may change.
    std::string name = (fs::temp_directory_path() / "hooves-owed-XXXXXX").string();
    folder = ::mkdtemp(name.data());
    log_file = folder / "races.jsonl";
    testing::lay_out_screen(h.g);
    testing::place_example_field(h.g);
  }
  ~logging_game() { fs::remove_all(folder); }
  std::string logged() const {
    std::ifstream in(log_file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void log_holds(const std::string& text) const {
    std::ofstream(log_file, std::ios::binary | std::ios::trunc) << text;
  }
  // What the save in the slot keeps of the log.
  log_account account() const {
    const auto loaded = decode_saved_game(slot.bytes.value_or(""));
    // error() is reached only when decoding failed, as the message is built only for a failed
    // check. The check does not stop the test, so an empty account is returned then.
    EXPECT_TRUE(loaded) << loaded.error();
    return loaded ? loaded->log_lines : log_account{};
  }
  // A game picked up from `save` by the one way a program picks one up, writing to the log.
  game_keeper picked_up(memory_slot& from, bool logging = true) const {
    auto loaded = decode_saved_game(from.bytes.value_or(""));
    EXPECT_TRUE(loaded) << loaded.error();
    std::optional<results_log> log;
    if (logging) {
      auto opened = results_log::open_existing(log_file);
      EXPECT_TRUE(opened) << opened.error();
      if (opened) log = std::move(*opened);
    }
    return keeper_for(from, loaded ? std::optional(std::move(*loaded)) : std::nullopt,
                      std::move(log));
  }
};

// Every save holds the lines not yet in the log; once they are written the next save no
// longer does. Every line bears the game's mark and its number.
TEST(ResultsLogFile, ASaveHoldsTheLinesItOwesTheLogTillTheSaveAfterThem) {
  logging_game k;
  auto log = results_log::open(k.log_file);
  ASSERT_TRUE(log) << log.error();
  game_keeper keeper(k.slot, false, std::move(*log));
  k.h.g.listener = &keeper;
  records::set_bet_unit(k.h.records(), 2, 20);
  notify(k.h.g, {game_event::kind::unit_changed, 2});
  const log_account after_unit = k.account();
  // The line is in the save and in the log at once: the save is written first with the line owed,
  // and nothing has saved again since the log took it.
  ASSERT_EQ(after_unit.owed.size(), 1u);
  EXPECT_EQ(k.logged(), after_unit.owed[0]);
  EXPECT_EQ(after_unit.next_line, 2);
  const nlohmann::json unit = nlohmann::json::parse(after_unit.owed[0]);
  EXPECT_EQ(unit["event"], "unit");
  EXPECT_EQ(unit["game"], after_unit.game);
  EXPECT_EQ(unit["line"], 1);

  notify(k.h.g, {game_event::kind::left_track, 2, records::bet_kind::done_betting(), 0});
  const log_account after_leaving = k.account();
  ASSERT_EQ(after_leaving.owed.size(), 1u) << "the unit's line is written and owed no more";
  EXPECT_EQ(k.logged(), after_unit.owed[0] + after_leaving.owed[0]);
  const nlohmann::json leaving = nlohmann::json::parse(after_leaving.owed[0]);
  EXPECT_EQ(leaving["event"], "leave_track");
  EXPECT_EQ(leaving["game"], after_unit.game);
  EXPECT_EQ(leaving["line"], 2);

  // This event saves but logs no line, so the next number stays at 3, nothing is owed and the file
  // does not grow.
  notify(k.h.g, {game_event::kind::turn_ended, 2});
  EXPECT_EQ(k.account(), (log_account{after_unit.game, 3, {}}));
  EXPECT_EQ(k.logged(), after_unit.owed[0] + after_leaving.owed[0]);
}

// Cut short between the save and the log's write, or between the write and the next save,
// the game picked up from the save leaves the log with the line exactly once, whatever
// another game wrote meanwhile; picked up again from the same save, it writes nothing more.
TEST(ResultsLogFile, AGamePickedUpWritesTheLinesItsSaveOwesOnce) {
  logging_game k;
  {
    auto log = results_log::open(k.log_file);
    ASSERT_TRUE(log) << log.error();
    game_keeper keeper(k.slot, false, std::move(*log));
    k.h.g.listener = &keeper;
    notify(k.h.g, {game_event::kind::unit_changed, 1});
    // The keeper ends with this block while the game lives on, so the game must let go of it
    // first.
    k.h.g.listener = nullptr;
  }
  // The save as it stood with the line still owed. Each start below gets a new slot made from it,
  // so no start sees what an earlier one saved.
  const std::string save = *k.slot.bytes;
  const std::string owed = k.account().owed.at(0);
  // The other game's line has the number 1 as well, so the number alone cannot tell whether the
  // owed line is in the log; the game's mark must match too.
  const std::string other =
      R"({"after_race":0,"event":"unit","game":"fedcba9876543210","line":1,)"
      R"("name":"Player 1","player":1,"time":"2026-12-25T20:00:00Z","unit":2})"
      "\n";
  struct pick_up_case {
    const char* cut;
    std::string before;
    std::string after;
  };
  const pick_up_case cases[] = {
      {"before the log took the line", "", owed},
      {"after the log took the line", owed, owed},
      {"after the log took it, and another game logged since", owed + other, owed + other},
      {"before the log took it, and another game logged since", other, other + owed},
  };
  for (const pick_up_case& c : cases) {
    k.log_holds(c.before);
    // The log is set once for both starts. The second finds the line there already and must add
    // nothing, though its save still owes it.
    for (int start = 1; start <= 2; ++start) {
      memory_slot kept(save);
      // The keeper is dropped at once: picking the game up is enough to write what is owed, with
      // no event sent.
      k.picked_up(kept);
      EXPECT_EQ(k.logged(), c.after) << c.cut << ", start " << start;
    }
  }
  // A game picked up with no log writes none.
  k.log_holds("");
  memory_slot kept(save);
  k.picked_up(kept, false);
  EXPECT_EQ(k.logged(), "");
}

// The game picked up goes on with its mark and numbers, and its next save owes only its own
// new line.
TEST(ResultsLogFile, AGamePickedUpGoesOnWithItsMarkAndNumbers) {
  logging_game k;
  {
    auto log = results_log::open(k.log_file);
    ASSERT_TRUE(log) << log.error();
    game_keeper keeper(k.slot, false, std::move(*log));
    k.h.g.listener = &keeper;
    notify(k.h.g, {game_event::kind::unit_changed, 1});
    k.h.g.listener = nullptr;
  }
  const log_account first = k.account();
  game_keeper again = k.picked_up(k.slot);
  k.h.g.listener = &again;
  notify(k.h.g, {game_event::kind::unit_changed, 3});
  const log_account second = k.account();
  EXPECT_EQ(second.game, first.game);
  EXPECT_EQ(second.next_line, 3);
  ASSERT_EQ(second.owed.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(second.owed[0])["line"], 2);
  EXPECT_EQ(nlohmann::json::parse(second.owed[0])["player"], 3);
  EXPECT_EQ(k.logged(), first.owed.at(0) + second.owed[0]);
}

// Two games have two marks.
TEST(ResultsLog, EveryGameHasAMarkOfItsOwn) {
  const std::string mark = new_game_mark();
  EXPECT_EQ(mark.size(), 16u);
  EXPECT_EQ(mark.find_first_not_of("0123456789abcdef"), std::string::npos) << mark;
  EXPECT_NE(new_game_mark(), mark);
}

}  // namespace
}  // namespace hooves::saving

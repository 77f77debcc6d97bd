#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "records/invariants.h"
#include "records/updates.h"
#include "saving/results_log.h"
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
  kept.of(3).taken_away = 0;
  EXPECT_EQ(standings(h.records(), {}, kept, 80), "");
}

// Three players who bet, one of them gone with a debt, and a bookie in the red.
struct SomeStandings : ::testing::Test {
  testing::headless_game h;
  tally kept;
  const std::vector<std::string> names = {"Anna", "", "J\x94rg"};
  void SetUp() override {
    testing::lay_out_screen(h.g);
    records::add_to_winnings(h.records(), 1, 40);
    records::add_to_winnings(h.records(), 3, -12);
    records::add_to_bookie(h.records(), -18);
    kept.races = 3;
    kept.of(1) = {20, 60, 0};
    kept.of(3) = {12, 0, 0};
    kept.of(4) = {10, 4, -6};
  }
};

TEST_F(SomeStandings, FromEightyColumnsAPlayerToALine) {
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
  for (const int width : {79, 60, 40, 20, 0}) {
    EXPECT_EQ(standings(h.records(), names, kept, width), blocks) << width;
  }
}

TEST_F(SomeStandings, TheLeaderIsTheLargestTotalEvenWhenItsBalanceIsNot) {
  kept.of(3).taken_away = 100;  // left the track with $100, then lost $12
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
    for (const char c : line)
      characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    EXPECT_LE(characters, width) << line;
    EXPECT_EQ(line.find("$$"), std::string::npos) << line;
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
  records::add_to_winnings(h.records(), 2, std::numeric_limits<records::dollars>::min());
  tally kept;
  kept.of(2).staked = 2;
  const std::string table = standings(h.records(), {}, kept, 40);
  EXPECT_NE(table.find("  Balance    -$9223372036854775808\n"), std::string::npos) << table;
}

TEST_F(LargestStandings, AWideTerminalTakesTheTable) {
  const std::string table = standings(h.records(), names, kept, 110);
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
  records::add_to_winnings(r, 2, 8);
  records::add_to_bookie(r, -8);
  const std::vector<settled_bet> bets = {{2, records::bet_kind::q(13), 2, 10},
                                         {1, records::bet_kind::w(4), 2, 0}};
  const std::string line = race_log_line(h.g, std::time_t{86400} * 365, 7, bets);
  ASSERT_EQ(line.back(), '\n');
  EXPECT_EQ(line.find('\n'), line.size() - 1);
  const auto entry = nlohmann::json::parse(line);
  EXPECT_EQ(entry["time"], "1971-01-01T00:00:00Z");
  EXPECT_EQ(entry["race"], 7);
  ASSERT_EQ(entry["field"].size(), 5u);
  EXPECT_EQ(entry["field"][2], nlohmann::json::parse(R"({"post": 3, "stable": 3,
      "horse": "Jitter Bug", "speed": 83, "trend": "", "odds": {"win": 1, "place": 1,
      "show": 0}})"));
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

}  // namespace
}  // namespace hooves::saving

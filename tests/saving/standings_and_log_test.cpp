#include <gtest/gtest.h>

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
  EXPECT_EQ(standings(h.records(), {}, kept), "");
}

TEST(Standings, ThePlayersWhoBetTheBookieAndTheLeader) {
  testing::headless_game h;
  testing::lay_out_screen(h.g);
  records::add_to_winnings(h.records(), 1, 40);
  records::add_to_winnings(h.records(), 3, -12);
  records::add_to_bookie(h.records(), -18);
  tally kept;
  kept.races = 3;
  kept.of(1) = {20, 60, 0};
  kept.of(3) = {12, 0, 0};
  kept.of(4) = {10, 4, -6};
  const std::vector<std::string> names = {"Anna", "", "J\x94rg"};
  EXPECT_EQ(
      standings(h.records(), names, kept),
      "Standings after 3 races\n"
      "Player              Balance           Staked              Won        Took away\n"
      "Anna                    $40              $20              $60               $0\n"
      "J\xc3\xb6rg                   -$12              $12               $0               $0\n"
      "Player 4                 $0              $10               $4              -$6\n"
      "Bookie's balance: -$18\n"
      "Leader: Anna ($40)\n");
}

TEST(Standings, FitEightyColumnsWithTheLargestAmountsAndATie) {
  testing::headless_game h;
  testing::lay_out_screen(h.g);
  tally kept;
  const records::dollars most = records::most_dollars;
  for (records::player_number p = 1; p <= 5; ++p) {
    records::add_to_winnings(h.records(), p, -most);
    kept.of(p) = {most, most, -most};
  }
  const std::vector<std::string> names = {"Anna", "Bo", "Cy", "Dora", "Ed"};
  const std::string table = standings(h.records(), names, kept);
  std::istringstream lines(table);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count)
    EXPECT_LE(line.size(), 80u) << line;
  EXPECT_EQ(count, 9);
  EXPECT_NE(table.find("Leaders: Anna, Bo, Cy, Dora, Ed (-$2000000000000000)"), std::string::npos)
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

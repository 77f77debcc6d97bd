/*
 * Checks how the command line is read or refused, and whether whole audits of real games give
 * repeatable and complete figures. The parser tests compare chosen values and error texts and play
 * nothing. The audit tests all play one small workload and look at its tally directly or through
 * report_json, which holds no timings and so can be compared whole between runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audit/options.h"
#include "audit/play_audit.h"
#include "audit/report.h"

namespace hooves::audit {
namespace {

// Both forms are mixed in one line: the value as the next argument and the value after an equals
// sign. Seed 0 is the least the option takes, so it also shows that zero is not mistaken for a
// missing value.
TEST(AuditCommandLine, TakesEveryOptionInEitherForm) {
  const auto parsed = parse_options({"--races", "1200", "--races-per-game=30", "--seed", "0",
                                     "--threads=3", "--json", "--scaling"});
  ASSERT_TRUE(parsed.chosen) << parsed.error;
  EXPECT_EQ(parsed.chosen->races, 1200u);
  EXPECT_EQ(parsed.chosen->races_per_game, 30u);
  EXPECT_EQ(parsed.chosen->seed, 0u);
  EXPECT_EQ(parsed.chosen->threads, 3u);
  EXPECT_TRUE(parsed.chosen->json);
  EXPECT_TRUE(parsed.chosen->scaling);

  const auto plain = parse_options({});
  ASSERT_TRUE(plain.chosen);
  EXPECT_EQ(plain.chosen->races_per_game, 50u);
  EXPECT_EQ(plain.chosen->threads, 0u) << "every core";
}

TEST(AuditCommandLine, SaysWhatIsWrong) {
  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } cases[] = {
      {{"--races"}, "--races needs a value"},
      {{"--races", "0"}, "--races wants a whole number of races from 1 to 1000000000, not '0'"},
      {{"--races", "12x"}, "--races wants a whole number of races from 1 to 1000000000, not '12x'"},
      {{"--races=-5"}, "--races wants a whole number of races from 1 to 1000000000, not '-5'"},
      {{"--races", "1000000001"}, "--races wants a whole number of races from 1 to 1000000000"},
      {{"--races-per-game", ""}, "--races-per-game wants a whole number of races from 1 to"},
      {{"--threads", "0"}, "--threads wants a whole number of threads from 1 to 1024, not '0'"},
      {{"--seed", "1.5"}, "--seed wants a whole number from 0 up, not '1.5'"},
      {{"--json=yes"}, "--json takes no value"},
      {{"--rounds", "5"}, "unknown option '--rounds'"},
      {{"200"}, "unknown option '200'"},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_options(c.arguments);
    EXPECT_FALSE(parsed.chosen) << c.error;
    // Only the start of the message is compared, so a case may leave out the tail, as the one for
    // 1000000001 does.
    EXPECT_EQ(parsed.error.substr(0, c.error.size()), c.error);
  }
}

// The last game is cut short to make up the races asked for.
options small_audit(std::uint64_t seed) {
  // 45 races at 7 a game make 7 games, six full ones and a last one of 3 races. At 4 games a batch
  // that is two batches, so there is an order of merging to get wrong.
  options chosen;
  chosen.races = 45;
  chosen.races_per_game = 7;
  chosen.seed = seed;
  return chosen;
}

TEST(Audit, GivesTheSameFiguresOnAnyNumberOfThreads) {
  const auto alone = play_audit(small_audit(3), 1);
  EXPECT_EQ(alone.total.races, 45u);
  EXPECT_EQ(alone.total.games, 7u);
  EXPECT_EQ(alone.total.cancelled, 0u);
  const auto json = report_json(alone.total, small_audit(3));
  EXPECT_EQ(report_json(play_audit(small_audit(3), 4).total, small_audit(3)), json);
  // Only the returns are compared, because the seed and the command stand in the JSON and would
  // make the whole differ in any case.
  EXPECT_NE(report_json(play_audit(small_audit(4), 4).total, small_audit(4))["return_per_dollar"],
            json["return_per_dollar"])
      << "another seed plays other games";
}

TEST(Audit, CountsEveryBetOnOfferInEveryRace) {
  const auto played = play_audit(small_audit(3), 2).total;
  const double horse_bets = 45.0 * horses;
  const double pair_bets = 45.0 * pairs;
  for (std::size_t kind = 0; kind < kinds; ++kind) {
    EXPECT_EQ(figure_of(played.overall(kind)).count, kind < 3 ? horse_bets : pair_bets);
    // Ranks and marks each split the same bets, so either sum must come back to the kind's total.
    // A bet dropped or counted twice shows up here.
    double by_rank = 0;
    double by_mark = 0;
    for (std::size_t r = 0; r < ranks_of(kind); ++r)
      by_rank += figure_of(played.by_rank(kind, r)).count;
    for (std::size_t m = 0; m < marks_of(kind); ++m)
      by_mark += figure_of(played.by_mark(kind, m)).count;
    EXPECT_EQ(by_rank, figure_of(played.overall(kind)).count);
    EXPECT_EQ(by_mark, figure_of(played.overall(kind)).count);
  }
  // The favourite's Show is always at 0:1.
  EXPECT_GE(played.zero_odds_posted[2], 45u);
  EXPECT_EQ(played.zero_odds_posted[0] + played.zero_odds_posted[1] + played.zero_odds_posted[3],
            0u);
}

}  // namespace
}  // namespace hooves::audit

/*
 * Checks compute_odds against tables worked out beforehand and against fields it has to treat
 * specially. Each test places a field in a headless game, runs compute_odds and compares the
 * horse_odds records, in most cases with their order. The remaining tests cover a horse without
 * speed, which loses its own odds and its pairs, and a field with empty posts, which ends up with
 * no odds at all.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "race/field_draw.h"
#include "records/constant_tables.h"
#include "records/record_store.h"
#include "support/fixtures.h"
#include "support/headless_game.h"

namespace hooves::race {
namespace {

using records::horse_odds;
using records::odds_kind;

struct odds_case {
  const char* name;
  std::array<speed_value, 5> published;
  // Row 0 is post 1, and so on up to row 4 for post 5.
  std::array<std::array<records::odds_value, 3>, 5> by_post;  // win, place, show
  std::array<records::odds_value, 10> quinellas;              // in pair order
};

// The 25 records in the order every reader relies on.
std::vector<horse_odds> in_record_order(const odds_case& c) {
  // Three records for each of five posts and then ten pairs make the 25. A pair is stored as a
  // two-digit entry, such as 13 for posts 1 and 3.
  std::vector<horse_odds> odds;
  for (post_number post = 1; post <= 5; ++post) {
    const auto& o = c.by_post[static_cast<std::size_t>(post - 1)];
    odds.push_back({post, odds_kind::win, o[0]});
    odds.push_back({post, odds_kind::place, o[1]});
    odds.push_back({post, odds_kind::show, o[2]});
  }
  for (std::size_t i = 0; i < records::quinella_pair.size(); ++i)
    odds.push_back({records::quinella_pair[i], odds_kind::quinella, c.quinellas[i]});
  return odds;
}

TEST(ComputeOdds, OddsFollowFromThePublishedSpeeds) {
  // In these tables a quinella is the product of the two posts' place odds: in the worked field
  // posts 1 and 2 have 4 and 3, which gives 12. A post with the top published speed has 1, 1, 0,
  // also when two share it.
  const odds_case cases[] = {
      {"the worked field",
       {50, 61, 83, 72, 69},
       {{{5, 4, 3}, {4, 3, 2}, {1, 1, 0}, {3, 2, 1}, {3, 2, 1}}},
       {12, 4, 8, 8, 3, 6, 6, 2, 2, 4}},
      {"a show of 0:1 off the favourite",
       {98, 99, 50, 50, 50},
       {{{2, 1, 0}, {1, 1, 0}, {4, 4, 3}, {4, 4, 3}, {4, 4, 3}}},
       {1, 4, 4, 4, 4, 4, 4, 16, 16, 16}},
      {"two favourites tied at the top",
       {90, 90, 50, 50, 50},
       {{{1, 1, 0}, {1, 1, 0}, {4, 4, 3}, {4, 4, 3}, {4, 4, 3}}},
       {1, 4, 4, 4, 4, 4, 4, 16, 16, 16}},
      {"the favourite last",
       {60, 60, 60, 60, 99},
       {{{4, 3, 2}, {4, 3, 2}, {4, 3, 2}, {4, 3, 2}, {1, 1, 0}}},
       {9, 9, 9, 3, 9, 9, 3, 9, 3, 3}},
  };
  for (const odds_case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::headless_game h;
    testing::place_field(h.g, {6, 7, 8, 9, 10}, c.published, c.published);
    // If this record survived, there would be 26 and the comparison below would fail.
    h.records().add_record(horse_odds{3, odds_kind::win, 77});  // last field's, to be replaced
    compute_odds(h.g);
    const auto& all = h.records().all<horse_odds>();
    EXPECT_EQ(std::vector<horse_odds>(all.begin(), all.end()), in_record_order(c));
  }
}

TEST(ComputeOdds, TheOddsFollowThePublishedSpeedNotTheRaceSpeed) {
  testing::headless_game h;
  // The last list holds the race speeds. By those, posts 1, 4 and 5 would lead at 99, yet the odds
  // must match a field where post 3 is the favourite at 83.
  testing::place_field(h.g, {1, 2, 3, 4, 5}, {50, 61, 83, 72, 69}, {99, 50, 50, 99, 99});
  compute_odds(h.g);
  testing::headless_game expected;
  testing::place_example_field(expected.g);
  EXPECT_EQ(h.records().all<horse_odds>(), expected.records().all<horse_odds>());
}

TEST(ComputeOdds, AHorseWithoutSpeedGetsNoOddsRatherThanDividingByZero) {
  testing::headless_game h;
  testing::place_field(h.g, {1, 2, 3, 4, 5}, {0, 61, 83, 72, 69}, {0, 61, 83, 72, 69});
  compute_odds(h.g);
  const auto involves_post_1 = [](const horse_odds& o) {
    // Dividing the entry by ten gives a pair's first post, so this matches 1 itself and the pairs
    // 12, 13, 14 and 15.
    return o.entry == 1 || o.entry / 10 == 1;
  };
  EXPECT_FALSE(h.records().exists<horse_odds>(involves_post_1));
  // Post 1 loses its win, place and show odds and its four pairs, which leaves 18 records.
  EXPECT_EQ(h.records().all<horse_odds>().size(), 25u - 3u - 4u);
  EXPECT_EQ(h.records().first_record<horse_odds>()->entry, 2);
}

TEST(ComputeOdds, AFieldWithAnEmptyPostGetsNoOdds) {
  testing::headless_game h;
  h.records().add_record(records::horse_id{1, 3});
  // Odds from an earlier field must go even though no new ones take their place.
  h.records().add_record(records::horse_odds{1, odds_kind::win, 4});
  compute_odds(h.g);
  EXPECT_TRUE(h.records().all<horse_odds>().empty());
}

}  // namespace
}  // namespace hooves::race

/*
 * Checks how a race field is drawn: random_integer turns a fraction into a number, set_race_speed
 * applies a drift to one horse's last speed, and new_field fills five posts with different horses,
 * their speeds and the odds. Apart from one long seeded run, the tests queue exact fractions or
 * set up records by hand, so the number and order of draws matter as much as the results. A
 * horse's last race speed becomes its published speed at the next outing, which ties successive
 * fields together through the record store.
 */
#include <gtest/gtest.h>

#include <array>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "field/published_speed.h"
#include "race/field_draw.h"
#include "records/record_store.h"
#include "support/fixtures.h"
#include "support/headless_game.h"

namespace hooves::race {
namespace {

using records::history_kind;
using records::horse_history;
using records::horse_id;
using records::horse_odds;
using records::horse_old_new_speed;

// The random fraction that draws stable number s, and the one that draws a drift d.
double stable_draw(int s) {
  // Inverts random_integer for k = 20, which rounds r times 20 and adds 1: stable 4 needs 3 / 20 =
  // 0.15, and 0.15 * 20 + 1 = 4. Landing on whole numbers keeps the draw away from the rounding
  // edges.
  return (s - 1) / 20.0;
}
double drift_draw(int d) {
  // Valid for d from -3 to 2: +2 needs 5 / 6, which draws 6 of 6, and -3 needs 0, which draws 1. A
  // drift of +3 would need 1.0, outside the range of a fraction.
  return (d + 3) / 6.0;
}

std::vector<stable_number> field_of(testing::headless_game& h) {
  std::vector<stable_number> stables;
  post_number expected_post = 1;
  for (const horse_id& horse : h.records().all<horse_id>()) {
    // Also checks that the records come in post order, from 1 upward, since the callers compare
    // only the stables.
    EXPECT_EQ(horse.post, expected_post++);
    stables.push_back(horse.stable);
  }
  return stables;
}

std::optional<horse_history> history_of(testing::headless_game& h, stable_number stable,
                                        history_kind kind) {
  return h.records().first_record<horse_history>(
      [=](const horse_history& r) { return r.stable == stable && r.kind == kind; });
}

TEST(RandomInteger, DrawsOneToKWithTheTopValueFoldingBackToOne) {
  struct draw_case {
    game_int k;
    double r;
    game_int expected;
  };
  // With k = 20, 0.974 gives 19.48, rounds to 19 and draws 20; 0.976 gives 19.52, rounds to 20 and
  // would draw 21, so it folds back to 1.
  const draw_case cases[] = {
      {20, 0.0, 1},   {20, 0.024, 1}, {20, 0.026, 2}, {20, 0.974, 20}, {20, 0.976, 1},
      {20, 0.999, 1}, {6, 0.5, 4},    {6, 0.99, 1},   {5, 0.5, 4},     {1, 0.7, 1},
  };
  for (const draw_case& c : cases) {
    SCOPED_TRACE("k " + std::to_string(c.k) + ", r " + std::to_string(c.r));
    testing::headless_game h;
    h.random().then(c.r);
    EXPECT_EQ(random_integer(h.g, c.k), c.expected);
    EXPECT_EQ(h.random().left(), 0u);
  }
}

TEST(RandomInteger, NoRangeGivesOneWithoutDrawing) {
  testing::headless_game h;
  EXPECT_EQ(random_integer(h.g, 0), 1);
  EXPECT_EQ(random_integer(h.g, -4), 1);
  EXPECT_EQ(h.random().taken(), 0u);
}

TEST(SetRaceSpeed, TheDriftAndTheTrendMarkAtTheLimits) {
  struct drift_case {
    const char* name;
    speed_value published;
    double r;
    speed_value race_speed;
    field::trend mark;
  };
  // The mark follows the change left after the limits 50 and 99, not the drift drawn: two or more
  // up or down is marked. From 51, -3 ends at 50, a change of 1 and no mark; from 52 the change is
  // 2 and marks down.
  const drift_case cases[] = {
      {"+2 away from the limits", 70, drift_draw(2), 72, field::trend::up},
      {"+1", 70, drift_draw(1), 71, field::trend::none},
      {"0", 70, drift_draw(0), 70, field::trend::none},
      {"-1", 70, drift_draw(-1), 69, field::trend::none},
      {"-2", 70, drift_draw(-2), 68, field::trend::down},
      {"-3", 70, drift_draw(-3), 67, field::trend::down},
      {"the top of the draw folds back to -3, never +3", 70, 0.95, 67, field::trend::down},
      {"50 with -3 stays at 50", 50, drift_draw(-3), 50, field::trend::none},
      {"51 with -3 stops at 50", 51, drift_draw(-3), 50, field::trend::none},
      {"52 with -3 stops at 50", 52, drift_draw(-3), 50, field::trend::down},
      {"98 with +2 stops at 99", 98, drift_draw(2), 99, field::trend::none},
      {"99 with +2 stays at 99", 99, drift_draw(2), 99, field::trend::none},
      {"97 with +2 reaches 99", 97, drift_draw(2), 99, field::trend::up},
  };
  for (const drift_case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::headless_game h;
    h.records().add_record(horse_id{1, 8});
    // The 60 must vanish: the last race speed moves into the old place and the new one follows it.
    h.records().add_record(horse_old_new_speed{8, 60, c.published});
    h.random().then(c.r);
    set_race_speed(h.g, 8);
    EXPECT_EQ(h.records().all<horse_old_new_speed>(),
              (std::list<horse_old_new_speed>{{8, c.published, c.race_speed}}));
    const auto shown = field::published_speed_at(h.g, 1);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->speed, c.published);
    EXPECT_EQ(shown->mark, c.mark);
  }
}

TEST(SetRaceSpeed, AFirstOutingStartsFromTheBaseSpeed) {
  testing::headless_game h;
  // Another horse's record, which must be left alone while the missing one for 3 is added behind
  // it.
  h.records().add_record(horse_old_new_speed{2, 61, 60});
  h.random().then(drift_draw(-2));
  set_race_speed(h.g, 3);  // Jitter Bug, 83
  EXPECT_EQ(h.records().all<horse_old_new_speed>(),
            (std::list<horse_old_new_speed>{{2, 61, 60}, {3, 83, 81}}));
}

TEST(NewField, DrawsFivePostsInOrderWithTheirSpeedsRunsAndOdds) {
  testing::headless_game h;
  // Each post takes two draws, the stable and then the drift. Stable 1 starts at the lower limit
  // of 50, so its -3 changes nothing.
  h.random().then({stable_draw(4), drift_draw(0), stable_draw(9), drift_draw(2), stable_draw(1),
                   drift_draw(-3), stable_draw(20), drift_draw(-1), stable_draw(13),
                   drift_draw(1)});
  new_field(h.g);
  EXPECT_EQ(h.random().left(), 0u);
  EXPECT_EQ(field_of(h), (std::vector<stable_number>{4, 9, 1, 20, 13}));
  EXPECT_EQ(h.records().all<horse_old_new_speed>(),
            (std::list<horse_old_new_speed>{
                {4, 72, 72}, {9, 86, 88}, {1, 50, 50}, {20, 71, 70}, {13, 77, 78}}));
  // Counted at the front, so the last horse drawn comes first.
  EXPECT_EQ(h.records().all<horse_history>(),
            (std::list<horse_history>{{13, history_kind::run, 0},
                                      {20, history_kind::run, 0},
                                      {1, history_kind::run, 0},
                                      {9, history_kind::run, 0},
                                      {4, history_kind::run, 0}}));
  // Here the race speeds equal the published ones, unlike in the drawn field, where 9 runs at 88
  // against 86. Equal odds show that the drift does not enter them.
  testing::headless_game same_speeds;
  testing::place_field(same_speeds.g, {4, 9, 1, 20, 13}, {72, 86, 50, 71, 77},
                       {72, 86, 50, 71, 77});
  compute_odds(same_speeds.g);
  EXPECT_EQ(h.records().all<horse_odds>(), same_speeds.records().all<horse_odds>());
  EXPECT_EQ(h.records().all<horse_odds>().size(), 25u);
}

TEST(NewField, AHorseDrawnAgainKeepsItsHistoryAndPublishesItsLastRaceSpeed) {
  testing::headless_game h;
  h.random().then({stable_draw(1), drift_draw(0), stable_draw(2), drift_draw(0), stable_draw(3),
                   drift_draw(2), stable_draw(4), drift_draw(0), stable_draw(5), drift_draw(0)});
  new_field(h.g);
  EXPECT_EQ(field::published_speed_at(h.g, 3)->speed, 83);  // the base speed at the first outing
  h.records().add_record_first(horse_history{3, history_kind::w, 1});

  // Horse 3 raced at 83 + 2 = 85 and returns at post 2 with drift -1, so 85 is published, 84 is
  // raced and the change is too small for a mark.
  h.random().then({stable_draw(6), drift_draw(0), stable_draw(3), drift_draw(-1), stable_draw(7),
                   drift_draw(0), stable_draw(8), drift_draw(0), stable_draw(9), drift_draw(0)});
  new_field(h.g);
  EXPECT_EQ(field_of(h), (std::vector<stable_number>{6, 3, 7, 8, 9}));
  const auto shown = field::published_speed_at(h.g, 2);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->speed, 85);
  EXPECT_EQ(shown->mark, field::trend::none);
  auto speeds_of_3 = h.records().find_records<horse_old_new_speed>(
      [](const horse_old_new_speed& s) { return s.stable == 3; });
  EXPECT_EQ(records::collect_all(speeds_of_3, [](const horse_old_new_speed& s) { return s; }),
            (std::vector<horse_old_new_speed>{{3, 85, 84}}));
  // Counting the outing moves it to the front, ahead of the win of last race.
  auto history_of_3 =
      h.records().find_records<horse_history>([](const horse_history& r) { return r.stable == 3; });
  EXPECT_EQ(records::collect_all(history_of_3, [](const horse_history& r) { return r; }),
            (std::vector<horse_history>{{3, history_kind::run, 1}, {3, history_kind::w, 1}}));
  EXPECT_EQ(history_of(h, 6, history_kind::run)->count, 0);
  // The horses left out keep their records for a later outing.
  EXPECT_EQ(history_of(h, 1, history_kind::run)->count, 0);
  EXPECT_TRUE(h.records().exists<horse_old_new_speed>(
      [](const horse_old_new_speed& s) { return s.stable == 5; }));
  // Horses 1 to 5 from the first field and 6 to 9 from the second, with 3 counted once.
  EXPECT_EQ(h.records().all<horse_old_new_speed>().size(), 9u);
}

TEST(NewField, ADrawOfAHorseAlreadyInTheFieldIsDrawnAgain) {
  testing::headless_game h;
  // A stable already drawn costs one fraction and no drift: the second post reads 1, then 0.01,
  // which is 1 again, then 2 and only now its drift.
  h.random()
      .then({0.99, drift_draw(0)})                                  // 20 folds back to 1
      .then({stable_draw(1), 0.01, stable_draw(2), drift_draw(0)})  // 1 twice, then 2
      .then({stable_draw(2), 0.999, stable_draw(1), stable_draw(7), drift_draw(0)})
      .then({stable_draw(7), stable_draw(8), drift_draw(0)})
      .then({stable_draw(8), stable_draw(20), drift_draw(0)});
  new_field(h.g);
  EXPECT_EQ(h.random().left(), 0u);
  EXPECT_EQ(field_of(h), (std::vector<stable_number>{1, 2, 7, 8, 20}));
}

TEST(NewField, NoTwoPostsEverHoldTheSameHorse) {
  testing::headless_game h;
  // With a seed and no script the draws vary but come out the same on each run, so the counts
  // below can be exact.
  h.platform.random = platform::scripted_random(20240611);
  std::map<stable_number, int> outings;
  for (int race = 0; race < 300; ++race) {
    new_field(h.g);
    const std::vector<stable_number> stables = field_of(h);
    ASSERT_EQ(stables.size(), 5u);
    EXPECT_EQ(std::set<stable_number>(stables.begin(), stables.end()).size(), 5u);
    for (stable_number s : stables) {
      ASSERT_GE(s, 1);
      ASSERT_LE(s, 20);
      ++outings[s];
    }
    // Still 25 after many races, so old odds are replaced and do not pile up.
    EXPECT_EQ(h.records().all<horse_odds>().size(), 25u);
  }
  EXPECT_EQ(outings.size(), 20u);
  EXPECT_EQ(h.records().all<horse_old_new_speed>().size(), 20u);
  for (const horse_old_new_speed& s : h.records().all<horse_old_new_speed>()) {
    EXPECT_GE(s.new_speed, slowest_race_speed);
    EXPECT_LE(s.new_speed, fastest_race_speed);
  }
  // The first outing is stored as 0, so the count is one behind the outings.
  for (const auto& [stable, count] : outings)
    EXPECT_EQ(history_of(h, stable, history_kind::run)->count, count - 1) << "stable " << stable;
}

}  // namespace
}  // namespace hooves::race

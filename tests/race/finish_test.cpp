/*
 * Checks how a finishing horse is entered in the records and marked on the track. The first two
 * tests call record_finish directly and compare the history and result lists; the last one places
 * horses and lets finish_check decide who gets a mark. List order is part of what is checked: the
 * entry touched last leads the history, while results stand in order of arrival. Results carry the
 * post, history the stable horse that runs from it.
 */
#include "race/finish.h"

#include <gtest/gtest.h>

#include <list>

#include "race/race_run.h"
#include "race/watched_race.h"

namespace hooves::race {
namespace {

using records::finish_mark;
using records::history_kind;
using records::horse_history;
using records::horse_position;
using records::horse_result;

TEST(RecordFinish, CountsTheFinishInTheHistoryAndMovesItToTheFront) {
  testing::watched_race race;
  // Each add goes to the front, so the list starts out as horse 1 run, then horse 3 p, w and run.
  race.records().add_record_first(horse_history{3, history_kind::run, 4});
  race.records().add_record_first(horse_history{3, history_kind::w, 1});
  race.records().add_record_first(horse_history{3, history_kind::p, 2});
  race.records().add_record_first(horse_history{1, history_kind::run, 0});

  // Horse 3 already has a w entry, whose count goes from 1 to 2. Horse 1 has no p entry, so one is
  // made with a count of 1.
  record_finish(race.g, 3, finish_mark::w);
  record_finish(race.g, 1, finish_mark::p);

  // Post 3 holds stable horse 3, post 1 stable horse 1.
  EXPECT_EQ(race.records().all<horse_history>(), (std::list<horse_history>{
                                                     {1, history_kind::p, 1},
                                                     {3, history_kind::w, 2},
                                                     {1, history_kind::run, 0},
                                                     {3, history_kind::p, 2},
                                                     {3, history_kind::run, 4},
                                                 }));
  EXPECT_EQ(race.records().all<horse_result>(),
            (std::list<horse_result>{{3, finish_mark::w}, {1, finish_mark::p}}));
}

TEST(RecordFinish, HistoryFollowsTheStableHorseNotThePost) {
  testing::watched_race race;
  race.records().remove_every<records::horse_id>();
  // Post 2 now holds horse 17, so a history entry under 2 would mean the post had been taken for
  // the horse.
  race.records().add_record(records::horse_id{2, 17});

  record_finish(race.g, 2, finish_mark::s);

  EXPECT_EQ(race.records().all<horse_history>(),
            (std::list<horse_history>{{17, history_kind::s, 1}}));
}

TEST(FinishCheck, FirstThreeAtTheLineTakeWPAndSInArrivalOrder) {
  testing::watched_race race;
  for (records::post_number k = 1; k <= 5; ++k)
    race.records().add_record(horse_position{k, k == 5 ? records::game_int{24} : finish_column});

  // Post 5 is called third but stands one column short, so S is still free when post 1 comes up.
  const records::post_number arrivals[] = {4, 2, 5, 1};
  for (const records::post_number post : arrivals)
    finish_check(race.g, post);

  EXPECT_EQ(
      race.records().all<horse_result>(),
      (std::list<horse_result>{{4, finish_mark::w}, {2, finish_mark::p}, {1, finish_mark::s}}));
  const auto letter_in_lane = [&race](records::post_number post) {
    return race.platform.screen.at(8 + post, 11 + finish_column).character;
  };
  EXPECT_EQ(letter_in_lane(4), 'W');
  EXPECT_EQ(letter_in_lane(2), 'P');
  EXPECT_EQ(letter_in_lane(1), 'S');
  EXPECT_EQ(letter_in_lane(5), ' ') << "a horse short of the line was marked";

  // With every mark taken, a fourth horse at the line gets nothing.
  finish_check(race.g, 3);
  EXPECT_EQ(race.records().all<horse_result>().size(), 3u);
  EXPECT_EQ(letter_in_lane(3), ' ');
}

}  // namespace
}  // namespace hooves::race

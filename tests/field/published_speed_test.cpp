/*
 * Checks how the speed and trend published for a post follow from its horse and that horse's speed
 * record, using records each test adds itself.
 */
#include "field/published_speed.h"

#include <gtest/gtest.h>

#include <list>

#include "records/record_store.h"
#include "support/headless_game.h"

namespace hooves::field {
namespace {

using records::horse_id;
using records::horse_old_new_speed;

TEST(PublishedSpeedAt, WithoutASpeedRecordTheBaseSpeedIsPublishedAndNothingIsRecorded) {
  testing::headless_game h;
  h.records().add_record(horse_id{2, 6});  // Alpha Romeo, 90
  EXPECT_EQ(published_speed_at(h.g, 2), (published_speed{90, trend::none}));
  EXPECT_TRUE(h.records().all<horse_old_new_speed>().empty());
  // Only post 2 was given a horse, so post 1 has no speed to publish.
  EXPECT_FALSE(published_speed_at(h.g, 1));
}

TEST(PublishedSpeedAt, ARecordPublishesItsOldSpeedWithTheTrendOfTheNewOne) {
  testing::headless_game h;
  h.records().add_record(horse_id{1, 4});
  // The fields are horse, old speed and new speed: horse 4 publishes 72, and 75 being higher turns
  // the trend up.
  h.records().add_record(horse_old_new_speed{4, 72, 75});
  h.records().add_record(horse_id{2, 6});
  h.records().add_record(horse_old_new_speed{6, 90, 87});
  h.records().add_record(horse_id{3, 20});  // a record of another horse does not count
  h.records().add_record(horse_old_new_speed{7, 60, 99});
  h.records().add_record(horse_id{4, 25});  // no such stable horse
  EXPECT_EQ(published_speed_at(h.g, 1), (published_speed{72, trend::up}));
  EXPECT_EQ(published_speed_at(h.g, 2), (published_speed{90, trend::down}));
  EXPECT_EQ(published_speed_at(h.g, 3), (published_speed{71, trend::none}));
  EXPECT_FALSE(published_speed_at(h.g, 4));
  // The three records added above are still the only ones, so the lookup for horse 20 stored none.
  EXPECT_EQ(h.records().all<horse_old_new_speed>().size(), 3u);
}

}  // namespace
}  // namespace hooves::field

/*
 * Checks the helpers that read and change money, bet units and the current player in a record
 * store. They keep one record per player, or one in all, by replacing the old record, and the list
 * order they leave is part of what is checked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "records/updates.h"

namespace hooves::records {
namespace {

TEST(Updates, DefaultsForAPlayerWithoutRecords) {
  record_store store;
  EXPECT_EQ(get_winnings(store, 3), 0);
  EXPECT_EQ(get_bet_unit(store, 3), 2);
}

TEST(Updates, AddToWinningsCreatesThenReplacesOneRecord) {
  record_store store;
  add_to_winnings(store, 3, -2);
  EXPECT_EQ(store.all<winnings>(), (std::list<winnings>{{3, -2}}));
  add_to_winnings(store, 3, 12);
  EXPECT_EQ(store.all<winnings>(), (std::list<winnings>{{3, 10}}));
  EXPECT_EQ(get_winnings(store, 3), 10);
}

// The changed record returns to the front: player 1 goes from 4 to -1 and passes player 2.
TEST(Updates, AddToWinningsMovesThePlayersRecordToTheFront) {
  record_store store;
  add_to_winnings(store, 1, 4);
  add_to_winnings(store, 2, 6);
  add_to_winnings(store, 1, -5);
  EXPECT_EQ(store.all<winnings>(), (std::list<winnings>{{1, -1}, {2, 6}}));
}

TEST(Updates, MoneyDoesNotWrapAtSixteenBits) {
  record_store store;
  store.add_record_first(bookie{0});
  // 400 times 100 is 40000, beyond the 32767 a signed 16-bit number can hold.
  for (int i = 0; i < 400; ++i) {
    add_to_winnings(store, 1, 100);
    add_to_bookie(store, -100);
  }
  EXPECT_EQ(get_winnings(store, 1), 40000);
  EXPECT_EQ(store.first_record<bookie>()->amount, -40000);
}

TEST(Updates, AddToBookie) {
  record_store store;
  // Unlike winnings, a missing bookie is not created: the call reports false and the store stays
  // empty.
  EXPECT_FALSE(add_to_bookie(store, 10));
  EXPECT_TRUE(store.all<bookie>().empty());
  store.add_record_first(bookie{0});
  EXPECT_TRUE(add_to_bookie(store, 10));
  EXPECT_TRUE(add_to_bookie(store, -30));
  EXPECT_EQ(store.all<bookie>(), (std::list<bookie>{{-20}}));
}

TEST(Updates, SetCurrentPlayerKeepsOnlyTheLatest) {
  record_store store;
  set_current_player(store, 2);
  set_current_player(store, 4);
  EXPECT_EQ(store.all<current_player>(), (std::list<current_player>{{4}}));
}

TEST(Updates, SetBetUnitReplacesOnlyThatPlayersUnit) {
  record_store store;
  set_bet_unit(store, 4, 10);
  set_bet_unit(store, 2, 20);
  set_bet_unit(store, 2, 20);
  // Units keep the order in which they were first set, and setting 20 twice leaves one record.
  EXPECT_EQ(store.all<player_bet_unit>(), (std::list<player_bet_unit>{{4, 10}, {2, 20}}));
  EXPECT_EQ(get_bet_unit(store, 2), 20);
  EXPECT_EQ(get_bet_unit(store, 4), 10);
}

}  // namespace
}  // namespace hooves::records

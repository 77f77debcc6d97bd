/*
 * Pins down how the record store keeps its lists and, above all, what a visit yields when the list
 * changes under it. find_records gives a visit that is stepped with next() or a range-for, and
 * records may be added or removed between steps. The expected results fit a visit that holds the
 * record it will yield next, not the one it yielded last; code that edits a list while walking it
 * depends on this.
 */
#include <gtest/gtest.h>

#include <vector>

#include "records/record_store.h"

namespace hooves::records {
namespace {

// Three bets of one player, A, B and C, stand for any record kind.
const bet A{1, bet_kind::w(1), 2};
// The bets differ in the horse alone, so a wrong order or a wrong removal shows up when lists are
// compared.
const bet B{1, bet_kind::w(2), 2};
const bet C{1, bet_kind::w(3), 2};
const bet D{1, bet_kind::w(4), 2};

// Reads the list through a visit, so the order tests check what callers of find_records see.
std::vector<bet> in_order(record_store& store) {
  std::vector<bet> seen;
  for (const bet& b : store.find_records<bet>())
    seen.push_back(b);
  return seen;
}

TEST(RecordStore, AddAtTheEndKeepsOrderAndAtTheFrontReversesIt) {
  record_store at_end;
  for (const bet& b : {A, B, C})
    at_end.add_record(b);
  EXPECT_EQ(in_order(at_end), (std::vector<bet>{A, B, C}));

  record_store at_front;
  for (const bet& b : {A, B, C})
    at_front.add_record_first(b);
  EXPECT_EQ(in_order(at_front), (std::vector<bet>{C, B, A}));
}

TEST(RecordStore, FindRecordsYieldsOnlyMatchesInListOrder) {
  record_store store;
  store.add_record(bet{1, bet_kind::w(1), 2});
  store.add_record(bet{2, bet_kind::q(12), 10});
  store.add_record(bet{1, bet_kind::p(1), 20});
  std::vector<dollars> amounts;
  for (const bet& b : store.find_records<bet>([](const bet& b) { return b.player == 1; })) {
    amounts.push_back(b.amount);
  }
  EXPECT_EQ(amounts, (std::vector<dollars>{2, 20}));
}

// Each case removes one record while the visit stands at the first, and lists what follows.
TEST(RecordStore, RemovalDuringAVisitGoesOnWithTheSuccessor) {
  // yielded is the whole visit, including A, which is taken before the removal.
  struct removal_case {
    const char* name;
    bet removed;
    std::vector<bet> yielded;
  };
  // After A the visit stands ready at B. Removing B must move it on to C; removing A, already
  // handed out, changes nothing in what follows; removing C makes the visit end after B.
  const removal_case cases[] = {
      {"the next record", B, {A, C}},
      {"the record just yielded", A, {A, B, C}},
      {"the last record", C, {A, B}},
  };
  for (const auto& c : cases) {
    record_store store;
    for (const bet& b : {A, B, C})
      store.add_record(b);
    std::vector<bet> yielded;
    auto v = store.find_records<bet>();
    // next() gives an empty result at the end of a visit; it can be dereferenced unchecked here
    // because three records were just added.
    yielded.push_back(*v.next());
    EXPECT_TRUE(store.remove_record(c.removed)) << c.name;
    while (auto b = v.next())
      yielded.push_back(*b);
    EXPECT_EQ(yielded, c.yielded) << c.name;
  }
}

TEST(RecordStore, RemovingEveryRecordDuringItsOwnVisitEmptiesTheList) {
  record_store store;
  for (const bet& b : {A, B, C})
    store.add_record(b);
  int visited = 0;
  // The loop removes the very record it was handed, so the step to the next one must not go
  // through the removed record.
  for (const bet& b : store.find_records<bet>()) {
    EXPECT_TRUE(store.remove_record(b));
    ++visited;
  }
  EXPECT_EQ(visited, 3);
  EXPECT_TRUE(store.all<bet>().empty());
}

TEST(RecordStore, AdditionsDuringAVisit) {
  struct addition_case {
    const char* name;
    int yielded_before_adding;
    bool at_front;
    std::vector<bet> yielded;
  };
  // D at the end is seen after B, since C is still to come and D follows it. After C the visit has
  // already run out, so D is missed. A record added at the front is missed even before the first
  // step, because the starting place is fixed when find_records is called.
  const addition_case cases[] = {
      {"at the end after B", 2, false, {A, B, C, D}},
      {"at the end after C", 3, false, {A, B, C}},
      {"at the front after A", 1, true, {A, B, C}},
      {"at the front before the first", 0, true, {A, B, C}},
  };
  for (const auto& c : cases) {
    record_store store;
    for (const bet& b : {A, B, C})
      store.add_record(b);
    auto v = store.find_records<bet>();
    std::vector<bet> yielded;
    for (int i = 0; i < c.yielded_before_adding; ++i)
      yielded.push_back(*v.next());
    c.at_front ? store.add_record_first(D) : store.add_record(D);
    while (auto b = v.next())
      yielded.push_back(*b);
    EXPECT_EQ(yielded, c.yielded) << c.name;
  }
}

// From A, B, A the front A goes and the later one stays, leaving B, A.
TEST(RecordStore, RemoveTakesOnlyTheFirstOfEqualRecords) {
  record_store store;
  store.add_record(A);
  store.add_record(B);
  store.add_record(A);
  EXPECT_TRUE(store.remove_record(A));
  EXPECT_EQ(in_order(store), (std::vector<bet>{B, A}));
  EXPECT_TRUE(store.exists<bet>([](const bet& b) { return b == A; }));
}

TEST(RecordStore, RemoveOfAMissingRecordFailsAndChangesNothing) {
  record_store store;
  store.add_record(A);
  EXPECT_FALSE(store.remove_record(B));
  // Same player and kind but an amount of 3 instead of 2: a record is removed on a match of all
  // its fields.
  EXPECT_FALSE(store.remove_record(bet{A.player, A.kind, A.amount + 1}));
  EXPECT_EQ(in_order(store), (std::vector<bet>{A}));
}

// Changing a yielded record leaves the stored one alone; a change has to go through removal and
// addition.
TEST(RecordStore, VisitsHandOutCopies) {
  record_store store;
  store.add_record(horse_position{1, 1});
  for (horse_position seen : store.find_records<horse_position>()) {
    seen.column = 25;
    EXPECT_EQ(seen.column, 25);
  }
  EXPECT_EQ(store.first_record<horse_position>()->column, 1);
}

TEST(RecordStore, CollectAllKeepsVisitOrderAndIsEmptyForNoMatch) {
  record_store store;
  for (const bet& b : {C, A, B})
    store.add_record(b);
  // The second argument picks what is gathered from each record, here the horse of the bet.
  auto posts = collect_all(store.find_records<bet>(), [](const bet& b) { return b.kind.argument; });
  EXPECT_EQ(posts, (std::vector<game_int>{3, 1, 2}));
  auto none = collect_all(store.find_records<bet>([](const bet& b) { return b.player == 5; }),
                          [](const bet& b) { return b.amount; });
  EXPECT_TRUE(none.empty());
}

TEST(RecordStore, KindsAreSeparateLists) {
  record_store store;
  store.add_record(horse_id{1, 7});
  store.add_record(menu_choice{"main", 1});
  EXPECT_EQ(store.all<horse_id>().size(), 1u);
  EXPECT_EQ(store.all<menu_choice>().size(), 1u);
  EXPECT_TRUE(store.all<bet>().empty());
  // The second removal fails because the first took the sole copy.
  EXPECT_TRUE(store.remove_record(menu_choice{"main", 1}));
  EXPECT_FALSE(store.remove_record(menu_choice{"main", 1}));
}

TEST(RecordStore, TwoVisitsOfOneListSurviveEachOthersRemovals) {
  record_store store;
  for (const bet& b : {A, B, C})
    store.add_record(b);
  auto outer = store.find_records<bet>();
  auto inner = store.find_records<bet>();
  EXPECT_EQ(*outer.next(), A);
  EXPECT_EQ(*inner.next(), A);
  // Both visits have B as their next record at this moment, so the removal has to move both on to
  // C, not just one.
  store.remove_record(B);
  EXPECT_EQ(*outer.next(), C);
  EXPECT_EQ(*inner.next(), C);
  EXPECT_FALSE(outer.next());
}

}  // namespace
}  // namespace hooves::records

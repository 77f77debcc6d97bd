/*
 * Checks that two posts and their pair number convert both ways, the pair being the lower post
 * times ten plus the higher, so 5 and 2 make 25.
 */
#include "records/quinella.h"

#include <gtest/gtest.h>

#include "records/constant_tables.h"

namespace hooves::records {
namespace {

TEST(QuinellaPair, TwoPostsInEitherOrderMakeTheLowerFirstPair) {
  struct pair_case {
    post_number a;
    post_number b;
    entry_number pair;
  };
  const pair_case cases[] = {{1, 2, 12}, {2, 1, 12}, {3, 1, 13},
                             {4, 5, 45}, {5, 4, 45}, {5, 2, 25}};
  for (const auto& c : cases) {
    EXPECT_EQ(pair_of(c.a, c.b), c.pair) << c.a << " and " << c.b;
  }
}

// Walks the whole table, so an entry with equal, swapped or out-of-range posts fails here, as does
// one that does not survive the round trip.
TEST(QuinellaPair, EveryPairOfTheTableSplitsIntoItsPostsAndBack) {
  for (entry_number pair : quinella_pair) {
    const auto posts = posts_of(pair);
    EXPECT_LT(posts.lower, posts.higher) << pair;
    EXPECT_GE(posts.lower, 1) << pair;
    EXPECT_LE(posts.higher, field_size) << pair;
    EXPECT_EQ(pair_of(posts.lower, posts.higher), pair) << pair;
    EXPECT_EQ(pair_of(posts.higher, posts.lower), pair) << pair;
  }
}

}  // namespace
}  // namespace hooves::records

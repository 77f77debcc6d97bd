#pragma once

#include "records/values.h"

namespace hooves::records {

// A quinella pair is one entry number: the lower post in the tens, the higher in the ones, so
// posts 3 and 1 make pair 13. Post entries stay below 10.
struct pair_posts {
  post_number lower = 0;
  post_number higher = 0;
  friend bool operator==(const pair_posts&, const pair_posts&) = default;
};

// The pair of two posts, in either order.
constexpr entry_number pair_of(post_number a, post_number b) {
  return a < b ? static_cast<entry_number>(10 * a + b) : static_cast<entry_number>(10 * b + a);
}

// The two posts of a pair.
constexpr pair_posts posts_of(entry_number pair) {
  return {static_cast<post_number>(pair / 10), static_cast<post_number>(pair % 10)};
}

}  // namespace hooves::records

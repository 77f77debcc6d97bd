#pragma once

#include <array>

#include "game/game.h"
#include "game/windows.h"
#include "records/record_store.h"

namespace hooves::testing {

// Puts a field on the posts 1 to 5 as records, without drawing: the stable numbers, and each
// horse's published and race speed.
inline void place_field(game& g, const std::array<records::stable_number, 5>& stables,
                        const std::array<records::speed_value, 5>& published,
                        const std::array<records::speed_value, 5>& race) {
  for (int i = 0; i < 5; ++i) {
    g.records.add_record(records::horse_id{static_cast<records::post_number>(i + 1), stables[i]});
    g.records.add_record(records::horse_old_new_speed{stables[i], published[i], race[i]});
  }
}

// The odds records of the field with published speeds 50, 61, 83, 72, 69 on posts 1 to 5:
// post 1 5, 4, 3; post 2 4, 3, 2; post 3 (the favourite) 1, 1, 0; posts 4 and 5 3, 2, 1.
inline void place_example_odds(game& g) {
  using records::odds_kind;
  const records::odds_value by_post[5][3] = {{5, 4, 3}, {4, 3, 2}, {1, 1, 0}, {3, 2, 1}, {3, 2, 1}};
  for (records::post_number post = 1; post <= 5; ++post) {
    const auto& odds = by_post[post - 1];
    g.records.add_record(records::horse_odds{post, odds_kind::win, odds[0]});
    g.records.add_record(records::horse_odds{post, odds_kind::place, odds[1]});
    g.records.add_record(records::horse_odds{post, odds_kind::show, odds[2]});
  }
  const std::pair<records::entry_number, records::odds_value> quinellas[] = {
      {12, 12}, {13, 4}, {14, 8}, {15, 8}, {23, 3}, {24, 6}, {25, 6}, {34, 2}, {35, 2}, {45, 4}};
  for (const auto& [pair, odds] : quinellas) {
    g.records.add_record(records::horse_odds{pair, odds_kind::quinella, odds});
  }
}

// The example field itself: stable horses 1 to 5 (Lover's Lane, Too Cool, Jitter Bug,
// For You Too, Hippie Chick) at their base speeds, with those odds.
inline void place_example_field(game& g) {
  place_field(g, {1, 2, 3, 4, 5}, {50, 61, 83, 72, 69}, {50, 61, 83, 72, 69});
  place_example_odds(g);
}

// The screen and records as start-up leaves them before the first field.
using hooves::lay_out_screen;

}  // namespace hooves::testing

// Every state a long seeded game reaches saves and loads back as itself, also once the horses'
// run counts have wrapped as the game's arithmetic wraps them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "betting/place_bet.h"
#include "game/game.h"
#include "game/windows.h"
#include "game_harness.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "race/field_draw.h"
#include "records/record_store.h"
#include "shell/main_menu.h"

namespace hooves {
namespace {

// So many outings that a few more wrap the count.
constexpr records::game_int outings_before_the_wrap = 32'765;

TEST(LongGame, EveryStateOfLongSeededGamesSavesAndLoadsAcrossTheWrap) {
  for (const std::uint64_t seed : {1u, 20261224u, 77u}) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    platform::text_screen text;
    platform::enter_forever keys;
    platform::seeded_random random(seed);
    platform::memory_file_reader files;
    platform::counting_pacer pace;
    game g({.screen = text, .keys = keys, .random = random, .files = files, .pace = pace});
    fuzzing::round_trip_keeper saves;
    g.listener = &saves;
    lay_out_screen(g);
    for (records::stable_number s = 1; s <= 20; ++s)
      g.records.add_record(
          records::horse_history{s, records::history_kind::run, outings_before_the_wrap});
    race::new_field(g);
    constexpr int races = 40;
    for (int race = 0; race < races; ++race) {
      const auto post = static_cast<records::post_number>(race % records::field_size + 1);
      betting::place_bet(g, 1, records::bet_kind::w(post));
      betting::place_bet(g, 2, records::bet_kind::q(12));
      shell::main_command(g, static_cast<int>(shell::main_outcome::run_race),
                          menu::key::of(menu::key_kind::cr));
      ASSERT_EQ(saves.broken(), "") << "race " << race;
    }
    EXPECT_GE(saves.round_trips(), 3 * races);
    EXPECT_EQ(g.tally.races, races);
    const auto& histories = g.records.all<records::horse_history>();
    EXPECT_TRUE(std::any_of(histories.begin(), histories.end(), [](const auto& h) {
      return h.kind == records::history_kind::run && h.count < 0;
    })) << "no run count wrapped";
  }
}

}  // namespace
}  // namespace hooves

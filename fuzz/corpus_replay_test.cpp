/*
 * Replays kept fuzz inputs as ordinary tests and checks the harness that judges them. Inputs go
 * through play_checked_game, and an empty broken string means the game held. Two hand-made inputs
 * pin down how bytes become a seed and keys, and damaged stores show that broken_invariant does
 * report faults.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "game_harness.h"
#include "support/fixtures.h"
#include "support/headless_game.h"

namespace hooves::fuzzing {
namespace {

// Every input the fuzzer kept plays through without breaking the game.
TEST(FuzzCorpus, EveryKeptInputHoldsTogether) {
  const std::filesystem::path corpus = HOOVES_FUZZ_CORPUS;
  ASSERT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
  // Counted because an empty directory would skip the loop and pass with nothing replayed.
  int replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(play_checked_game(bytes).broken, "") << entry.path();
    ++replayed;
  }
  EXPECT_GT(replayed, 0);
}

TEST(FuzzHarness, BytesPlayARealGame) {
  // The seed, then: Enter on the welcome, Up to "Run Race", Enter, Enter at the tote board,
  // Esc and y.
  std::vector<std::uint8_t> bytes(8, 7);
  for (std::uint8_t b : {0, 2, 0, 0, 1, 9})
    bytes.push_back(b);
  // Six bytes count as six keys although Up reaches the game as two codes, the prefix and its scan
  // code. The race counts as settled at the check before Esc, one stroke after the tote board
  // prompt was seen.
  const game_report report = play_checked_game(bytes);
  EXPECT_EQ(report.broken, "");
  EXPECT_EQ(report.settled_races, 1);
  EXPECT_TRUE(report.quit);
  EXPECT_EQ(report.keys, 6u);
}

// Eight bytes go to the seed and the ninth is a single Enter, so the next read ends the game
// without a fault and without a quit.
TEST(FuzzHarness, RunningOutOfBytesEndsTheGameCleanly) {
  const std::vector<std::uint8_t> bytes(9, 0);
  const game_report report = play_checked_game(bytes);
  EXPECT_EQ(report.broken, "");
  EXPECT_FALSE(report.quit);
}

TEST(FuzzHarness, ABrokenStoreIsCaught) {
  struct tampering {
    const char* name;
    void (*tamper)(game&);
  };
  const tampering cases[] = {
      {"no bookie", [](game&) {}},
      {"two bookies", [](game& g) { g.records.add_record(records::bookie{5}); }},
      {"two balances",
       [](game& g) {
         g.records.add_record(records::winnings{2, 1});
         g.records.add_record(records::winnings{2, 1});
       }},
      {"a horse twice",
       [](game& g) {
         // Post 5 gets horse 1, which post 1 already has; the other posts match their horse
         // numbers.
         for (records::post_number p = 1; p <= 5; ++p) {
           g.records.add_record(
               records::horse_id{p, static_cast<records::stable_number>(p == 5 ? 1 : p)});
         }
       }},
      {"three menus",
       [](game& g) {
         for (records::game_int n = 100; n <= 102; ++n)
           g.records.add_record(records::menu_window{n});
       }},
  };
  // A store as start-up leaves it: the bookie, the house limit and a drawn field.
  const auto sound_game = [](testing::headless_game& h, bool with_bookie) {
    // The "no bookie" case does its damage here, by leaving the record out, so its tamper function
    // is empty.
    if (with_bookie) h.records().add_record(records::bookie{0});
    h.records().add_record(records::max_bet{100});
    testing::place_example_field(h.g);
  };
  for (const auto& c : cases) {
    testing::headless_game h;
    sound_game(h, std::string(c.name) != "no bookie");
    // The drawn field's horses go first, so that the repeated horse is the fault and not a second
    // set of posts.
    if (std::string(c.name) == "a horse twice") h.records().remove_every<records::horse_id>();
    c.tamper(h.g);
    EXPECT_NE(broken_invariant(h.g), "") << c.name;
  }
  // The same set-up untouched must pass, or the cases above could be failing for a reason other
  // than their tampering.
  testing::headless_game sound;
  sound_game(sound, true);
  EXPECT_EQ(broken_invariant(sound.g), "");
}

}  // namespace
}  // namespace hooves::fuzzing

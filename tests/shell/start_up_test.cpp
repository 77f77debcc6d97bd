/*
 * Plays a whole game from start-up on a keyboard scripted in advance, then examines the screen,
 * the records and the keyboard it leaves. Keys have to be queued before play_new_game is called,
 * since the call runs until the player quits or the script is used up. A test that stops part-way
 * therefore expects input_closed and looks at the state at the moment the game asked for one more
 * key. Only the quitting test expects a normal return.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc_keys.h"
#include "platform/platform_error.h"
#include "records/constant_tables.h"
#include "shell/play.h"
#include "shell_screen.h"

namespace hooves::shell {
namespace {

using platform::input_closed;
using testing::cells_text;
using testing::headless_game;
using testing::line;
using testing::main_menu_bar;
using testing::status_text;

using namespace platform::pc_keys;

// A game before start-up, on random numbers that never run out.
struct new_game {
  headless_game h;
  // The random source has to be replaced before play_new_game runs, because the first field is
  // drawn from it while the welcome is up.
  new_game() { h.random() = platform::scripted_random(1999); }
};

// Inheriting new_game gives each test its own h. Tests that loop over cases build a further
// new_game per case, so no records or open windows carry over.
struct StartUp : ::testing::Test, new_game {};

TEST_F(StartUp, WelcomeScreenWhileTheFirstFieldIsDrawn) {
  // No key is queued, so the first read, at the welcome's prompt, throws and leaves the welcome
  // standing.
  EXPECT_THROW(play_new_game(h.g), input_closed);
  const std::vector<std::string> expected = {
      line("┌───── Welcome to Marvane Downs! ──────┐"),
      line("│                                      │"),
      line("│                                      │"),
      line("│ Minimum bet is $2                    │"),
      line("│                                      │"),
      line("│ Maximum bet is $100                  │"),
      line("│                                      │"),
      line("│ -- press Enter                       │"),
      line("│                                      │"),
      line("│                                      │"),
      line("│                                      │"),
      line("│                                      │"),
      line("│                                      │"),
      line("│                                      │"),
      line("└──────────────────────────────────────┘"),
      line(""),
  };
  EXPECT_EQ(platform::screen_lines(h.screen()), expected);
  // Rows and columns count from 0: the prompt fills columns 2 to 15 of row 7, and the cursor waits
  // at 17, after one blank.
  EXPECT_EQ(h.screen().cursor(), (platform::position{7, 17}));
  EXPECT_EQ(h.screen().open_windows(), (std::vector<int>{10, 11, 13, 14, 15}));
  EXPECT_EQ(h.records().all<records::horse_id>().size(), 5u);
  // Five horses with win, place and show odds make 15 records, and the 10 possible pairs of posts
  // add a quinella record each: 25.
  EXPECT_EQ(h.records().all<records::horse_odds>().size(), 25u);
  EXPECT_EQ(h.records().all<records::bookie>(), (std::list<records::bookie>{{0}}));
  EXPECT_EQ(h.records().all<records::max_bet>(), (std::list<records::max_bet>{{100}}));
  EXPECT_TRUE(h.records().all<records::winnings>().empty());
}

TEST_F(StartUp, AnyKeyLeavesTheWelcomeForTheMainMenu) {
  struct key_case {
    const char* name;
    std::vector<std::uint8_t> codes;
  };
  const key_case cases[] = {{"Enter", {enter}},
                            {"Esc", {escape}},
                            {"x", {'x'}},
                            {"space", {' '}},
                            {"Down", {extended_prefix, scan::down}}};
  for (const auto& c : cases) {
    new_game fresh;
    for (std::uint8_t code : c.codes)
      fresh.h.keys().press(code);
    // The key only closes the welcome; the exception comes from the main menu asking for the next
    // one.
    EXPECT_THROW(play_new_game(fresh.h.g), input_closed) << c.name;
    EXPECT_FALSE(fresh.h.screen().is_open(windows::popup)) << c.name;
    EXPECT_EQ(fresh.h.screen().current_window(), windows::first_menu) << c.name;
    // The whole stroke is taken: an arrow's scan code does not reach the main menu.
    EXPECT_EQ(fresh.h.keys().taken(), c.codes.size()) << c.name;
    EXPECT_EQ(fresh.h.screen().beeps(), 0u) << c.name;
  }
}

TEST_F(StartUp, TheFirstMainMenuShowsTheFieldAndOffersPlayerOne) {
  h.keys().press(enter);
  EXPECT_THROW(play_new_game(h.g), input_closed);
  const auto lines = platform::screen_lines(h.screen());
  EXPECT_EQ(lines[0], line("┌─ Menu ─┐┌──── Hooves and Fortune ────┐"));
  EXPECT_EQ(cells_text(h.screen(), 1, 11, 28), " Horse Histories:           ");
  EXPECT_EQ(lines[8], line("│        │┌───────── Paddock ──────────┐"));
  const auto& field = h.records().all<records::horse_id>();
  ASSERT_EQ(field.size(), 5u);
  for (const auto& horse : field) {
    // Posts count from 1 and each list starts one row below its heading: post 1 has its history on
    // screen row 2 and its paddock line on row 9.
    const int row = horse.post;
    EXPECT_EQ(cells_text(h.screen(), 1 + row, 11, 11), "#" + std::to_string(row) + " run=0   ")
        << "histories of post " << row;
    // Stable numbers start at 1 and the table at index 0, hence the minus one.
    const std::string label =
        "#" + std::to_string(row) + " " + std::string(records::stable_table[horse.stable - 1].name);
    EXPECT_EQ(cells_text(h.screen(), 8 + row, 11, static_cast<int>(label.size())), label)
        << "paddock of post " << row;
    // The field is random, so only the caption is compared and not the figure after it.
    EXPECT_EQ(cells_text(h.screen(), 8 + row, 28, 7), "Speed: ") << "paddock of post " << row;
  }
  EXPECT_EQ(main_menu_bar(h.screen()), 1);
  EXPECT_EQ(status_text(h.screen()), line(" F1=Help  Arrows/Enter=Pick  Esc=Exit"));
}

TEST_F(StartUp, QuittingLeavesABlankScreenAndNoWindow) {
  struct quit_case {
    const char* name;
    std::vector<std::uint8_t> keys;
  };
  const std::uint8_t down[] = {extended_prefix, scan::down};
  // The first Enter of every case closes the welcome. Here five Downs then lead from item 1 to
  // item 6, and Enter picks it; the Esc and y after it must still quit.
  std::vector<std::uint8_t> empty_item_first = {enter};
  for (int i = 0; i < 5; ++i)
    empty_item_first.insert(empty_item_first.end(), std::begin(down), std::end(down));
  empty_item_first.insert(empty_item_first.end(), {enter, escape, 'y'});
  const quit_case cases[] = {
      {"Esc y", {enter, escape, 'y'}},
      {"Esc Y", {enter, escape, 'Y'}},
      {"declined once", {enter, escape, 'n', escape, 'y'}},
      {"an empty item first", empty_item_first},
  };
  for (const auto& c : cases) {
    new_game fresh;
    for (std::uint8_t code : c.keys)
      fresh.h.keys().press(code);
    // A script that fails to quit would run dry, and the uncaught input_closed would fail the
    // test.
    play_new_game(fresh.h.g);
    // With no key left over, the game ended exactly on the last key of the script and not on an
    // earlier one.
    EXPECT_EQ(fresh.h.keys().left(), 0u) << c.name;
    EXPECT_TRUE(fresh.h.screen().open_windows().empty()) << c.name;
    EXPECT_FALSE(fresh.h.screen().current_window().has_value()) << c.name;
    EXPECT_TRUE(fresh.h.records().all<records::menu_window>().empty()) << c.name;
    // Attribute 7 is grey on black, so leftover colour fails as well as leftover text.
    for (const platform::cell& cell : fresh.h.screen().cells())
      ASSERT_EQ(cell, (platform::cell{' ', 7})) << c.name;
  }
}

}  // namespace
}  // namespace hooves::shell

#pragma once

// A game in a tmux pane whose saves go to the test's own state folder, and the steps of play
// the saved-game tests take.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game_pane.h"
#include "program_pane.h"

namespace hooves::terminal_testing {

inline constexpr const char* main_hint = "F1=Help  Arrows/Enter=Pick  Esc=Exit";
inline constexpr const char* bet_hint = "Arrows/Enter=Pick  Esc=Done";
inline const std::string save_name = "hooves/saved-game.json";

// Home, then Down so many times, then Enter: an item of the menu on the screen.
inline std::vector<std::string> item(int index) {
  std::vector<std::string> keys{"Home"};
  for (int i = 0; i < index; ++i)
    keys.emplace_back("Down");
  keys.emplace_back("Enter");
  return keys;
}

class SavedGame : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tmux_pane::available()) GTEST_SKIP() << "tmux is not installed";
  }

  // A game whose saves go to the test's own state folder, or to another one.
  program_pane& start(std::vector<std::string> arguments = {}, const std::string& state_home = "") {
    game_.emplace(
        game_program(),
        program_pane::options{.arguments = std::move(arguments),
                              .state_home = state_home.empty() ? state_.path() : state_home});
    EXPECT_TRUE(pane().wait_for_text("-- press Enter")) << pane().dump();
    pane().keys({"Enter"});
    EXPECT_TRUE(pane().wait_for_text(main_hint)) << pane().dump();
    return *game_;
  }

  // Sends keys and waits for a text to show.
  void step(const std::vector<std::string>& keys, const std::string& then) {
    pane().keys(keys);
    ASSERT_TRUE(pane().wait_for_text(then)) << then << "\n" << pane().dump();
  }

  // A betting turn from the main menu: the player's item, then each bet as action and line.
  void turn(int player, const std::vector<std::pair<int, int>>& bets) {
    step(item(player), bet_hint);
    for (const auto& [action, line] : bets) {
      step(item(action), "Odds");
      step(item(line), bet_hint);
    }
    step({"Escape"}, main_hint);
  }

  void change_unit(int player, int unit) {
    step(item(player), bet_hint);
    step(item(5), "Bet Unit");
    step(item(unit), bet_hint);
    step({"Escape"}, main_hint);
  }

  void run_race() {
    step(item(0), "Press Enter for Tote Board");
    step({"Enter"}, main_hint);
  }

  // What the Winnings panel and the Bet Amts view show.
  std::vector<std::string> winnings_and_amounts() {
    // The main menu's hint stands already: wait for the panel itself, then the menu again.
    step(item(10), "Unit: ");
    EXPECT_TRUE(pane().wait_for_text(main_hint)) << pane().dump();
    std::vector<std::string> rows = game_rows(pane().cells());
    std::vector<std::string> seen(rows.begin(), rows.begin() + 8);
    step(item(8), "Enter or Esc returns to game");
    rows = game_rows(pane().cells());
    seen.insert(seen.end(), rows.begin(), rows.begin() + 15);
    step({"Enter"}, main_hint);
    return seen;
  }

  void quit() {
    step({"Escape"}, "Do you want to quit?");
    pane().keys({"y"});
    ASSERT_TRUE(game_->wait_for_exit()) << pane().dump();
  }

  std::string save() const { return state_.read(save_name); }
  bool save_exists() const { return state_.exists(save_name); }
  tmux_pane& pane() { return game_->pane(); }

  scratch_folder state_;
  std::optional<program_pane> game_;
};

}  // namespace hooves::terminal_testing

#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "program_pane.h"

namespace hooves::terminal_testing {

// A test of the real game in a tmux pane, skipped where tmux is missing.
class game_test : public ::testing::Test {
 protected:
  void SetUp() override;

  // Starts the game and waits for its welcome.
  void start(const program_pane::options& how = {});
  // Starts the game and goes on to the main menu.
  void start_at_menu(const program_pane::options& how = {});
  bool wait_for_highlight(const std::string& item);

  tmux_pane& pane() { return game_->pane(); }
  program_pane& game() { return *game_; }

 private:
  std::optional<program_pane> game_;
};

}  // namespace hooves::terminal_testing

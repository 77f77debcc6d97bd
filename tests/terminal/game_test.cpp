/*
 * Drives the game in a tmux pane and waits for known screen text after each step, so that a key is
 * not sent before its screen is up.
 */
#include "game_test.h"

#include "game_pane.h"

namespace hooves::terminal_testing {

void game_test::SetUp() {
  if (!tmux_pane::available()) GTEST_SKIP() << "tmux is not installed";
}

void game_test::start(const program_pane::options& how) {
  // emplace destroys a game still held here before it builds the new one.
  game_.emplace(game_program(), how);
  ASSERT_TRUE(pane().wait_for_text("-- press Enter")) << pane().dump();
}

void game_test::start_at_menu(const program_pane::options& how) {
  start(how);
  pane().keys({"Enter"});
  ASSERT_TRUE(pane().wait_for_text("F1=Help  Arrows/Enter=Pick  Esc=Exit")) << pane().dump();
}

bool game_test::wait_for_highlight(const std::string& item) {
  return eventually([&] { return highlighted_item(pane().cells()) == item; });
}

}  // namespace hooves::terminal_testing

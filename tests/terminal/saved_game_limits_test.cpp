// The saved game's folder through the real program: a limit on the size of files is told and
// play goes on, a folder that cannot be made is named, a game leaves nothing behind it but its
// save, and a folder removed under a game stays held by it.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game_pane.h"
#include "program_pane.h"
#include "saved_game_fixture.h"
#include "support/folder_names.h"

namespace hooves::terminal_testing {
namespace {

namespace fs = std::filesystem;

using testing::names_in;

class SavedGameFolder : public SavedGame {
 protected:
  // The game under sh's ulimit -f, in blocks of 512 or 1024 bytes as the shell counts them,
  // with its errors kept in a file.
  program_pane& start_limited(int blocks, std::vector<std::string> arguments = {}) {
    std::vector<std::string> command{
        "-c", "ulimit -f " + std::to_string(blocks) + R"( && exec "$0" "$@")", game_program()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    game_.emplace("/bin/sh", program_pane::options{.arguments = std::move(command),
                                                   .state_home = state_.path(),
                                                   .redirections = "2> errors"});
    EXPECT_TRUE(pane().wait_for_text("-- press Enter")) << pane().dump();
    pane().keys({"Enter"});
    EXPECT_TRUE(pane().wait_for_text(main_hint)) << pane().dump();
    return *game_;
  }

  // A bet of player 1's, then the status line once the menu is back.
  std::string bet_and_status() {
    pane().keys(item(1));
    EXPECT_TRUE(pane().wait_for_text("Quinella")) << pane().dump();
    pane().keys(item(0));
    EXPECT_TRUE(pane().wait_for_text("Odds")) << pane().dump();
    pane().keys(item(0));
    EXPECT_TRUE(pane().wait_for_text("not being saved")) << pane().dump();
    return game_rows(pane().cells())[15];
  }

  // Out of the betting turn and a confirmed quit, with the terminal put back as it was.
  void quit_from_turn() {
    pane().keys({"Escape"});
    ASSERT_TRUE(pane().wait_for_text("Run Race")) << pane().dump();
    step({"Escape"}, "Do you want to quit?");
    pane().keys({"y"});
    const std::optional<int> status = game_->wait_for_exit();
    ASSERT_TRUE(status) << pane().dump();
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(pane().format("#{alternate_on}"), "0");
    EXPECT_EQ(game_->modes_after(), game_->modes_before());
    EXPECT_TRUE(pane().wait_for_text("Standings after")) << pane().dump();
  }

  std::string errors() { return game_->folder().read("errors"); }
};

TEST_F(SavedGameFolder, AFileSizeLimitIsToldLikeAFullDiskAndTheGamePlaysOn) {
  start_limited(1);
  EXPECT_EQ(bet_and_status(), " Game not being saved: file too large   ");
  // The save cut short is not left behind.
  EXPECT_EQ(names_in(state_.file("hooves")), std::vector<std::string>{"saved-game.lock"});
  quit_from_turn();
  EXPECT_EQ(errors(), "");
}

TEST_F(SavedGameFolder, ALogPastAFileSizeLimitIsToldAndTheSaveIsKept) {
  const std::string log = state_.file("races.jsonl");
  state_.write("races.jsonl", "");
  fs::resize_file(log, 8 << 20);
  // A mebibyte or two: room for the save, none for the log.
  start_limited(2048, {"--log", log});
  turn(1, {{0, 0}});
  step(item(0), "Press Enter for Tote Board");
  step({"Enter"}, "Race not logged: file too large");
  EXPECT_EQ(game_rows(pane().cells())[15], " Race not logged: file too large        ");
  ASSERT_TRUE(save_exists());
  step({"Escape"}, "Do you want to quit?");
  pane().keys({"y"});
  ASSERT_EQ(game_->wait_for_exit(), 0) << pane().dump();
  EXPECT_EQ(errors(), "hooves: cannot write to the results log " + log + ": File too large\n");
  EXPECT_EQ(fs::file_size(log), 8u << 20);
}

TEST_F(SavedGameFolder, AFileInTheStateFoldersPlaceIsNamedAfterABetAsAtTheStart) {
  state_.write("in-the-way", "a file");
  game_.emplace(game_program(), program_pane::options{.state_home = state_.file("in-the-way"),
                                                      .redirections = "2> errors"});
  ASSERT_TRUE(pane().wait_for_text("-- press Enter")) << pane().dump();
  pane().keys({"Enter"});
  ASSERT_TRUE(pane().wait_for_text("Run Race")) << pane().dump();
  EXPECT_EQ(game_rows(pane().cells())[15], " Game not being saved: no state folder  ");
  EXPECT_EQ(bet_and_status(), " Game not being saved: no state folder  ");
  ASSERT_EQ(::kill(*game_->pid(), SIGHUP), 0);
  ASSERT_TRUE(game_->wait_for_exit());
  EXPECT_EQ(errors(), "hooves: the game is not saved: cannot make the folder " +
                          state_.file("in-the-way/hooves") + ": Not a directory\n");
}

TEST_F(SavedGameFolder, AGameQuitLeavesNothingInTheStateFolder) {
  start();
  turn(1, {{0, 0}});
  ASSERT_TRUE(save_exists());
  quit();
  EXPECT_EQ(names_in(state_.file("hooves")), std::vector<std::string>{});
}

TEST_F(SavedGameFolder, AFolderRemovedUnderAGameIsHeldByItAgainAtItsNextSave) {
  start();
  turn(1, {{0, 0}});
  fs::remove_all(state_.file("hooves"));
  turn(2, {{1, 1}});
  ASSERT_TRUE(save_exists());
  std::vector<std::string> environment = clean_environment();
  environment.push_back("XDG_STATE_HOME=" + state_.path());
  const program_result second = run_program({game_program()}, environment);
  EXPECT_EQ(second.exit_status, 1);
  EXPECT_EQ(second.err, "hooves: cannot start: another game is playing on the save in " +
                            state_.file("hooves") + "; end that game first\n");
  quit();
}

}  // namespace
}  // namespace hooves::terminal_testing

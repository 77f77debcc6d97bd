// Keys pressed at the wrong moment, through the real program in a pseudo-terminal: typed
// during a race, Alt with a letter, two Escs in one read, Ctrl-S, Ctrl-Z in the middle of a race, a
// terminal shrunk below the game while the horses run. None of them skips a result or ends the
// game.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "echo_races.h"
#include "game_pane.h"
#include "game_test.h"
#include "platform/race_clock.h"
#include "program_pane.h"

namespace hooves::terminal_testing {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr const char* main_menu_status = "F1=Help  Arrows/Enter=Pick  Esc=Exit";
constexpr const char* tote_board_prompt = "Press Enter for Tote Board";

// The horses are on the track and the race is not over.
bool race_running(const std::vector<std::string>& lines) {
  return shows(lines, "Track") && shows(lines, "►") && !shows(lines, tote_board_prompt);
}

class StrayKeys : public game_test {
 protected:
  // Player 1, under the bar at the start, bets on a win of #1 and ends the turn.
  void bet_on_number_one() {
    ASSERT_TRUE(wait_for_highlight("Player 1")) << pane().dump();
    pane().keys({"Enter"});
    ASSERT_TRUE(pane().wait_for_text("Bet Action")) << pane().dump();
    pane().keys({"Enter"});
    ASSERT_TRUE(pane().wait_for_text("─ Win ─")) << pane().dump();
    pane().keys({"Enter"});
    ASSERT_TRUE(pane().wait_for_text("Bet Action")) << pane().dump();
    pane().keys({"Escape"});
    ASSERT_TRUE(pane().wait_for_text(main_menu_status)) << pane().dump();
  }

  void start_race() {
    pane().keys({"Home"});
    ASSERT_TRUE(wait_for_highlight("Run Race")) << pane().dump();
    pane().keys({"Enter"});
    ASSERT_TRUE(pane().wait_until(race_running)) << pane().dump();
  }

  // The bells rung so far, once the count has settled on a number.
  std::size_t bells() { return game().folder().read("bells").size(); }
};

TEST_F(StrayKeys, EnterTypedDuringARaceNeitherSkipsTheToteBoardNorRunsAnotherRace) {
  start_at_menu();
  bet_on_number_one();
  const std::string player_one_row = game_rows(pane().cells())[2];
  ASSERT_NE(player_one_row.find(" W "), std::string::npos) << pane().dump();
  start_race();
  pane().keys({"Enter"});
  pane().keys({"Enter"});
  ASSERT_TRUE(pane().wait_for_text(tote_board_prompt, seconds(30))) << pane().dump();
  // Time enough for any key left over to be acted on.
  std::this_thread::sleep_for(milliseconds(1500));
  ASSERT_TRUE(pane().wait_for_text(tote_board_prompt)) << pane().dump();
  EXPECT_FALSE(shows(pane().lines(), "─ Tote Board ─")) << pane().dump();
  // The prompt is the first race's: its bet is not settled yet.
  EXPECT_EQ(game_rows(pane().cells())[2], player_one_row) << pane().dump();

  pane().keys({"Enter"});
  ASSERT_TRUE(pane().wait_for_text("Horse  Win   Place Show")) << pane().dump();
  std::this_thread::sleep_for(milliseconds(1500));
  // Settled once: the bet is gone from the grid, the tote board stays, no second race began.
  const std::vector<std::string> after = game_rows(pane().cells());
  EXPECT_TRUE(shows(after, "Horse  Win   Place Show")) << joined(after);
  EXPECT_FALSE(shows(after, "Track")) << joined(after);
  EXPECT_EQ(after[2].find(" W "), std::string::npos) << joined(after);
  EXPECT_TRUE(shows(after, main_menu_status)) << joined(after);
}

TEST_F(StrayKeys, AltWithALetterRingsTheBellAndTheGameGoesOn) {
  start_at_menu();
  game().pane().count_bells(game().folder().file("bells"));
  ASSERT_TRUE(wait_for_highlight("Player 1")) << pane().dump();
  const std::vector<std::string> menu = game_rows(pane().cells());

  std::size_t rung = 0;
  for (const char* alt : {"M-y", "M-x"}) {
    SCOPED_TRACE(alt);
    pane().keys({alt});
    ++rung;
    ASSERT_TRUE(eventually([&] { return bells() >= rung; })) << pane().dump();
    EXPECT_EQ(game_rows(pane().cells()), menu) << pane().dump();
    EXPECT_EQ(highlighted_item(pane().cells()), "Player 1");
  }

  pane().keys({"Enter"});
  ASSERT_TRUE(pane().wait_for_text("Bet Action")) << pane().dump();
  const std::vector<std::string> bet_action = game_rows(pane().cells());
  pane().keys({"M-w"});
  ++rung;
  ASSERT_TRUE(eventually([&] { return bells() >= rung; })) << pane().dump();
  EXPECT_EQ(game_rows(pane().cells()), bet_action) << pane().dump();
  // The menu still answers.
  pane().keys({"Enter"});
  EXPECT_TRUE(pane().wait_for_text("─ Win ─")) << pane().dump();
  EXPECT_FALSE(game().folder().exists("status")) << "the game has ended";
}

TEST_F(StrayKeys, EscAndThenALetterTypedLaterAreTwoKeys) {
  start_at_menu();
  pane().keys({"Escape"});
  std::this_thread::sleep_for(milliseconds(300));
  ASSERT_TRUE(pane().wait_for_text("Do you want to quit? (y,n):")) << pane().dump();
  pane().keys({"y"});
  const std::optional<int> status = game().wait_for_exit();
  ASSERT_TRUE(status.has_value()) << pane().dump();
  EXPECT_EQ(*status, 0);
}

TEST_F(StrayKeys, EscEscInOneReadLeavesTheTurnAndThenAsksWhetherToQuit) {
  start_at_menu();
  ASSERT_TRUE(wait_for_highlight("Player 1")) << pane().dump();
  pane().keys({"Enter"});
  ASSERT_TRUE(pane().wait_for_text("Bet Action")) << pane().dump();
  // A slow link or tmux hands both Escs over in one read.
  pane().bytes("\x1b\x1b");
  ASSERT_TRUE(pane().wait_for_text("Do you want to quit? (y,n):")) << pane().dump();
  EXPECT_FALSE(shows(pane().lines(), "Bet Action")) << pane().dump();
  pane().keys({"y"});
  const std::optional<int> status = game().wait_for_exit();
  ASSERT_TRUE(status.has_value()) << pane().dump();
  EXPECT_EQ(*status, 0);
}

TEST_F(StrayKeys, CtrlSIsAKeyAndTheTerminalsFlowControlComesBack) {
  start_at_menu();
  ASSERT_TRUE(wait_for_highlight("Player 1")) << pane().dump();
  pane().keys({"C-s"});
  pane().keys({"Down"});
  EXPECT_TRUE(wait_for_highlight("Player 2")) << pane().dump();
  pane().keys({"C-q"});
  pane().keys({"Down"});
  EXPECT_TRUE(wait_for_highlight("Player 3")) << pane().dump();
  pane().keys({"Escape"});
  ASSERT_TRUE(pane().wait_for_text("Do you want to quit?")) << pane().dump();
  pane().keys({"y"});
  ASSERT_EQ(game().wait_for_exit(), 0) << pane().dump();
  EXPECT_EQ(game().modes_after(), game().modes_before());
}

TEST_F(StrayKeys, CtrlZInTheMiddleOfARaceStopsItsClock) {
  if (!std::filesystem::exists("/bin/bash")) GTEST_SKIP() << "no bash for job control";
  start_at_menu({.from_job_shell = true});
  start_race();
  pane().keys({"C-z"});
  ASSERT_TRUE(pane().wait_for_text("Stopped")) << pane().dump();
  std::this_thread::sleep_for(seconds(3));
  pane().keys({"fg", "Enter"});
  ASSERT_TRUE(pane().wait_for_text("Track")) << pane().dump();
  // The race goes on from where it stood; HiddenRace times it.
  EXPECT_TRUE(race_running(pane().lines())) << pane().dump();
  EXPECT_TRUE(pane().wait_for_text(tote_board_prompt, seconds(30))) << pane().dump();
}

TEST_F(StrayKeys, ARaceWaitsWhileTheTerminalIsTooSmall) {
  start_at_menu();
  start_race();
  pane().resize(30, 10);
  ASSERT_TRUE(pane().wait_for_text("40x16")) << pane().dump();
  std::this_thread::sleep_for(seconds(3));
  pane().resize(80, 24);
  ASSERT_TRUE(pane().wait_for_text("Track")) << pane().dump();
  EXPECT_TRUE(race_running(pane().lines())) << pane().dump();
  EXPECT_TRUE(pane().wait_for_text(tote_board_prompt, seconds(30))) << pane().dump();
}

// The key echo's race of a typical length says how long it took, which must be its usual length
// plus the time it could not be seen, within a second.
class HiddenRace : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tmux_pane::available()) GTEST_SKIP() << "tmux is not installed";
  }

  void start(const program_pane::options& how) {
    echo_.emplace(echo_program(), how);
    ASSERT_TRUE(pane().wait_for_text("keys: none yet")) << pane().dump();
    pane().keys({"l"});
    ASSERT_TRUE(pane().wait_for_text("race: step")) << pane().dump();
  }

  // The race's own account of its length, once it is done.
  std::optional<double> seconds_taken() {
    if (!pane().wait_for_text("race: done, ", seconds(60))) return std::nullopt;
    for (const std::string& line : pane().lines()) {
      const std::size_t at = line.find("race: done, ");
      if (at != std::string::npos) return std::stod(line.substr(at + 12));
    }
    return std::nullopt;
  }

  static double usual_length() {
    return std::chrono::duration<double>(platform::race_clock(typical_echo_race)).count();
  }

  tmux_pane& pane() { return echo_->pane(); }

 private:
  std::optional<program_pane> echo_;
};

TEST_F(HiddenRace, StoppedThreeSecondsItTakesThreeSecondsLonger) {
  if (!std::filesystem::exists("/bin/bash")) GTEST_SKIP() << "no bash for job control";
  start({.from_job_shell = true});
  const auto stopped = std::chrono::steady_clock::now();
  pane().keys({"C-z"});
  ASSERT_TRUE(pane().wait_for_text("Stopped")) << pane().dump();
  std::this_thread::sleep_for(seconds(3));
  pane().keys({"fg", "Enter"});
  const std::chrono::duration<double> stop = std::chrono::steady_clock::now() - stopped;
  ASSERT_TRUE(pane().wait_for_text("race: step")) << pane().dump();
  const std::optional<double> taken = seconds_taken();
  ASSERT_TRUE(taken.has_value()) << pane().dump();
  EXPECT_NEAR(*taken, usual_length() + stop.count(), 1.0);
}

TEST_F(HiddenRace, TooSmallThreeSecondsItTakesThreeSecondsLonger) {
  start({});
  const auto hidden = std::chrono::steady_clock::now();
  pane().resize(30, 10);
  ASSERT_TRUE(pane().wait_for_text("40x16")) << pane().dump();
  std::this_thread::sleep_for(seconds(3));
  pane().resize(80, 24);
  const std::chrono::duration<double> small = std::chrono::steady_clock::now() - hidden;
  const std::optional<double> taken = seconds_taken();
  ASSERT_TRUE(taken.has_value()) << pane().dump();
  EXPECT_NEAR(*taken, usual_length() + small.count(), 1.0);
}

}  // namespace
}  // namespace hooves::terminal_testing

// However the game ends, the terminal is left as it was found: its modes (stty -g), the main
// screen, a visible cursor, and an exit status that says what happened.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "program_pane.h"

namespace hooves::terminal_testing {
namespace {

// A skip in SetUp keeps the test body from running, so the tests need no check for tmux of their
// own.
class Restoring : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tmux_pane::available()) GTEST_SKIP() << "tmux is not installed";
  }
};

// Starts the game and goes on to its main menu.
void reach_menu(program_pane& game) {
  // Each step waits for the text that shows the game is ready, so that Enter is not typed before
  // the title is up.
  ASSERT_TRUE(game.pane().wait_for_text("-- press Enter")) << game.pane().dump();
  game.pane().keys({"Enter"});
  ASSERT_TRUE(game.pane().wait_for_text("F1=Help")) << game.pane().dump();
}

// Call this after wait_for_exit: the script writes modes.after before it moves the status file
// into place, so by then both mode files are complete. The pane stays alive and can still be asked
// for its flags.
void expect_restored(program_pane& game, const std::string& name) {
  EXPECT_EQ(game.modes_after(), game.modes_before()) << name;
  EXPECT_EQ(game.pane().format("#{alternate_on}"), "0") << name;
  EXPECT_EQ(game.pane().format("#{cursor_flag}"), "1") << name;
}

// The state letter of /proc/<pid>/stat: R running, S sleeping, ...
char process_state(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The program's name stands in parentheses and may itself hold spaces or ")", so the search runs
  // from the end. In "12 (a) b) S 1" the state is two places after the last ")". A process that is
  // gone gives an empty line and so '?'.
  const std::size_t after_name = line.rfind(')');
  return after_name == std::string::npos || after_name + 2 >= line.size() ? '?'
                                                                          : line[after_name + 2];
}

TEST_F(Restoring, ASignalRestoresTheTerminalAndStillEndsTheProgram) {
  struct signal_case {
    const char* name;
    int signal;
    const char* key;  // typed at the terminal; otherwise the signal is sent with kill
  };
  const signal_case cases[] = {
      {"Ctrl-C", SIGINT, "C-c"},   {"Ctrl-\\", SIGQUIT, "C-\\"},  {"SIGTERM", SIGTERM, nullptr},
      {"SIGHUP", SIGHUP, nullptr}, {"SIGSEGV", SIGSEGV, nullptr}, {"SIGBUS", SIGBUS, nullptr},
      {"SIGFPE", SIGFPE, nullptr}, {"SIGILL", SIGILL, nullptr},   {"SIGABRT", SIGABRT, nullptr},
  };
  for (const signal_case& c : cases) {
    program_pane game(game_program(), {});
    reach_menu(game);
    if (c.key != nullptr) {
      // A key goes through the pane's terminal, while kill below reaches the game's process alone.
      game.pane().keys({c.key});
    } else {
      const std::optional<pid_t> pid = game.pid();
      ASSERT_TRUE(pid.has_value()) << c.name;
      ASSERT_EQ(::kill(*pid, c.signal), 0) << c.name;
    }
    const std::optional<int> status = game.wait_for_exit();
    ASSERT_TRUE(status.has_value()) << c.name << "\n" << game.pane().dump();
    // The shell reports death by signal N as 128 + N, so SIGINT (2) gives 130 and SIGTERM (15)
    // gives 143.
    EXPECT_EQ(*status, 128 + c.signal) << c.name;
    expect_restored(game, c.name);
  }
}

TEST_F(Restoring, WhenItsInputHangsUpTheGameEndsQuietly) {
  program_pane game(game_program(), {.input_from_other_window = true});
  // The game reads from window 0 but keys go to window 1, so reach_menu would not work here and
  // the test stays on the title.
  ASSERT_TRUE(game.pane().wait_for_text("-- press Enter")) << game.pane().dump();
  // Window 0 runs only a sleep. Closing it hangs up the game's input, while its output in window 1
  // can still be read.
  game.pane().close_window(0);
  const std::optional<int> status = game.wait_for_exit();
  ASSERT_TRUE(status.has_value()) << game.pane().dump();
  EXPECT_EQ(*status, 0);
  expect_restored(game, "input hung up");
  EXPECT_EQ(game.pane().dump().find_first_not_of(" \n"), std::string::npos) << "nothing printed:\n"
                                                                            << game.pane().dump();
}

TEST_F(Restoring, AHangUpUnderNohupEndsTheGameInsteadOfSpinning) {
  program_pane game(game_program(), {.ignore_hangup = true});
  reach_menu(game);
  // This is the game's own window, so no pane is left to dump or query. The script inherits the
  // ignored SIGHUP too and lives on to write the status file, which is all that is checked.
  game.pane().close_window(0);
  const std::optional<int> status = game.wait_for_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);
}

TEST_F(Restoring, WaitingForAKeyTheGameSleeps) {
  program_pane game(game_program(), {});
  reach_menu(game);
  const std::optional<pid_t> pid = game.pid();
  ASSERT_TRUE(pid.has_value());
  // A program that spins on its input is seen running nearly every time it is looked at.
  int sleeping = 0;
  for (int look = 0; look < 20; ++look) {
    // The looks are 5 ms apart, about 100 ms in all, and every one has to find the game asleep.
    if (process_state(*pid) == 'S') ++sleeping;
    usleep(5000);
  }
  EXPECT_EQ(sleeping, 20);
}

TEST_F(Restoring, CtrlZSuspendsAndFgBringsBackTheSameScreen) {
  if (!std::filesystem::exists("/bin/bash")) GTEST_SKIP() << "no bash for job control";
  program_pane game(game_program(), {.from_job_shell = true});
  reach_menu(game);
  game.pane().keys({"Down"});
  ASSERT_TRUE(eventually([&] {
    const pane_grid grid = game.pane().cells();
    // Rows and columns count from 0, so this is row 7, column 21, and background 7 is what SGR 47
    // gives.
    return grid[4 + 3][21].background == 7;  // the bar on "Player 2"
  })) << game.pane().dump();
  // Taken only after the bar has moved, so the screen is settled. These lines hold text without
  // colours.
  const std::vector<std::string> before = game.pane().lines();

  game.pane().keys({"C-z"});
  ASSERT_TRUE(game.pane().wait_for_text("Stopped")) << game.pane().dump();
  EXPECT_EQ(game.pane().format("#{alternate_on}"), "0");
  // Both commands go in as one line, so the modes are saved while the game is stopped, before fg
  // gives it the terminal again.
  game.pane().keys({"stty -g > " + game.folder().file("modes.stopped") + "; fg", "Enter"});
  ASSERT_TRUE(eventually([&] { return game.pane().lines() == before; })) << game.pane().dump();
  EXPECT_EQ(game.folder().read("modes.stopped"), game.modes_before());

  // It still plays: the bar moves on, and quitting works.
  game.pane().keys({"Down"});
  // One row below the earlier check: the bar went on from where it was before the stop.
  EXPECT_TRUE(eventually([&] { return game.pane().cells()[4 + 4][21].background == 7; }))
      << game.pane().dump();
  game.pane().keys({"Escape"});
  ASSERT_TRUE(game.pane().wait_for_text("Do you want to quit?")) << game.pane().dump();
  game.pane().keys({"y"});
  const std::optional<int> status = game.wait_for_exit();
  ASSERT_TRUE(status.has_value()) << game.pane().dump();
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(game.modes_after(), game.modes_before());
}

}  // namespace
}  // namespace hooves::terminal_testing

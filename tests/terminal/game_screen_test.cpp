// The real game in a pseudo-terminal: what a terminal emulator shows of it, and the keys that
// reach it.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game_pane.h"
#include "game_test.h"

namespace hooves::terminal_testing {
namespace {

constexpr int top = game_top;
constexpr int left = game_left;

using GameScreen = game_test;

TEST_F(GameScreen, TheWelcomeIsFramedCentredAndBrightWhite) {
  start();
  const pane_grid grid = pane().cells();
  EXPECT_EQ(joined(game_rows(grid)),
            "┌───── Welcome to Marvane Downs! ──────┐\n"
            "│                                      │\n"
            "│                                      │\n"
            "│ Minimum bet is $2                    │\n"
            "│                                      │\n"
            "│ Maximum bet is $100                  │\n"
            "│                                      │\n"
            "│ -- press Enter                       │\n"
            "│                                      │\n"
            "│                                      │\n"
            "│                                      │\n"
            "│                                      │\n"
            "│                                      │\n"
            "│                                      │\n"
            "└──────────────────────────────────────┘\n"
            "                                        \n");
  for (int row = top; row < top + 16; ++row) {
    for (int column = left; column < left + 40; ++column) {
      const pane_cell& cell = grid[row][column];
      // The brightness has to come from colour 15 itself and not from bold grey, which is what an
      // eight-colour terminal would get. The assertions stop at the first wrong cell instead of
      // reporting up to 640.
      ASSERT_EQ(cell.foreground, 15) << "row " << row << ", column " << column;
      ASSERT_EQ(cell.background, 0) << "row " << row << ", column " << column;
      ASSERT_FALSE(cell.reverse || cell.bold || cell.blink) << "row " << row;
    }
  }
  // Nothing is drawn around the game.
  for (int row = 0; row < 24; ++row) {
    const std::string line = row_text(grid, row);
    const std::string outside = row < top || row >= top + 16 ? line : row_text(grid, row, 0, left);
    EXPECT_EQ(outside.find_first_not_of(' '), std::string::npos) << "row " << row;
  }
}

TEST_F(GameScreen, WithoutAUtf8LocaleTheGameStillDrawsInUtf8) {
  // LC_ALL overrides the other locale variables, so the C locale is certain to apply, and the
  // frame must come out as UTF-8 all the same.
  start({.environment = {"-u", "LANG", "LC_ALL=C"}});
  EXPECT_EQ(game_rows(pane().cells())[0], "┌───── Welcome to Marvane Downs! ──────┐");
}

TEST_F(GameScreen, TheMainMenuHasItsFramesTitlesAndBar) {
  start_at_menu();
  const std::vector<std::string> rows = game_rows(pane().cells());
  EXPECT_EQ(rows[0], "┌─ Menu ─┐┌──── Hooves and Fortune ────┐");
  // Lengths are in bytes, not columns: a frame character takes three bytes in UTF-8, so this
  // ten-column piece is 14 bytes long. Measuring the expected string itself avoids counting by
  // hand.
  EXPECT_EQ(rows[1].substr(0, std::string("│Run Race│").size()), "│Run Race│");
  EXPECT_EQ(rows[8].substr(rows[8].size() - std::string("─ Paddock ──────────┐").size()),
            "─ Paddock ──────────┐");
  EXPECT_EQ(rows[14], "└────────┘└────────────────────────────┘");
  EXPECT_EQ(rows[15], " F1=Help  Arrows/Enter=Pick  Esc=Exit   ");
  const pane_grid grid = pane().cells();
  EXPECT_EQ(highlighted_item(grid), "Player 1");
  // The bar is black on grey; the other items bright white on black, the menu frame grey.
  const pane_cell& bar = grid[top + 2][left + 1];
  EXPECT_EQ(bar.foreground, 0);
  EXPECT_EQ(bar.background, 7);
  EXPECT_EQ(grid[top + 1][left + 1].foreground, 15);
  EXPECT_EQ(grid[top][left].foreground, 7);
}

TEST_F(GameScreen, ArrowKeysMoveTheBar) {
  start_at_menu();
  // The bar's starting place is confirmed before a key is sent, so that the next wait can only be
  // met by the move.
  ASSERT_TRUE(wait_for_highlight("Player 1"));
  pane().keys({"Down"});
  EXPECT_TRUE(wait_for_highlight("Player 2")) << pane().dump();
  pane().keys({"Up"});
  // The second Up is sent without waiting for the first to show, so both strokes have to be taken
  // in turn to get from Player 2 to Run Race.
  pane().keys({"Up"});
  EXPECT_TRUE(wait_for_highlight("Run Race")) << pane().dump();
}

TEST_F(GameScreen, F1ShowsTheHelpTextAndEscReturns) {
  start_at_menu();
  // The file is written when the game is already running, so the help has to be read when F1 is
  // pressed and not at start-up.
  game().folder().write("QUIRTEL.HLP", "House rules of Marvane Downs\r\nBet early, bet often.\r\n");
  pane().keys({"F1"});
  ASSERT_TRUE(pane().wait_for_text("Race Track Help File")) << pane().dump();
  EXPECT_TRUE(pane().wait_for_text("House rules of Marvane Downs")) << pane().dump();
  EXPECT_TRUE(pane().wait_for_text("Up/Down scrolls;  Esc returns to game")) << pane().dump();
  pane().keys({"Escape"});
  // The status line and the panel title are both awaited, as the help had covered the screen and
  // all of it has to come back.
  EXPECT_TRUE(pane().wait_for_text("F1=Help  Arrows/Enter=Pick  Esc=Exit")) << pane().dump();
  EXPECT_TRUE(pane().wait_for_text("Hooves and Fortune")) << pane().dump();
}

TEST_F(GameScreen, EscThenYesEndsTheGameAndRestoresTheTerminal) {
  start_at_menu();
  pane().keys({"Escape"});
  // The answer is typed only once the question shows; the test is about the y that replies to it.
  ASSERT_TRUE(pane().wait_for_text("Do you want to quit? (y,n):")) << pane().dump();
  pane().keys({"y"});
  // The terminal modes are compared only after the program has ended, since it restores them on
  // its way out.
  const std::optional<int> status = game().wait_for_exit();
  ASSERT_TRUE(status.has_value()) << pane().dump();
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(game().modes_after(), game().modes_before());
  EXPECT_EQ(pane().format("#{alternate_on}"), "0");
  EXPECT_EQ(pane().format("#{cursor_flag}"), "1");
}

TEST_F(GameScreen, EscThenAnyOtherKeyStays) {
  start_at_menu();
  pane().keys({"Escape"});
  ASSERT_TRUE(pane().wait_for_text("Do you want to quit? (y,n):")) << pane().dump();
  pane().keys({"x"});
  EXPECT_TRUE(pane().wait_for_text("F1=Help  Arrows/Enter=Pick  Esc=Exit")) << pane().dump();
  // The status file appears when the game has ended, so its absence shows that it is still
  // running.
  EXPECT_FALSE(game().folder().exists("status"));
}

TEST_F(GameScreen, ATooSmallTerminalShowsTheSizeNeededAndTakesNoKeys) {
  start_at_menu();
  ASSERT_TRUE(wait_for_highlight("Player 1"));
  // Kept for comparison after the terminal has grown back; the bar must be settled first or the
  // picture could be of a screen still being drawn.
  const std::vector<std::string> before = game_rows(pane().cells());
  pane().resize(30, 10);
  ASSERT_TRUE(pane().wait_for_text("40x16")) << pane().dump();
  EXPECT_TRUE(pane().wait_for_text("30x10")) << pane().dump();
  EXPECT_EQ(pane().format("#{cursor_flag}"), "0");
  // Had the game taken these keys, Down would have moved the bar and Escape would have opened the
  // question about quitting.
  pane().keys({"Down"});
  pane().keys({"Escape"});
  pane().resize(80, 24);
  ASSERT_TRUE(pane().wait_for_text("F1=Help")) << pane().dump();
  // The redraw may arrive in pieces, so the comparison is repeated until the whole picture
  // matches.
  EXPECT_TRUE(eventually([&] { return game_rows(pane().cells()) == before; })) << pane().dump();
  // The rows hold text without colours, so a bar that had moved would go unnoticed without this
  // separate check.
  EXPECT_EQ(highlighted_item(pane().cells()), "Player 1");
  // The game still answers.
  pane().keys({"Down"});
  EXPECT_TRUE(wait_for_highlight("Player 2")) << pane().dump();
}

TEST_F(GameScreen, TheRaceRunsAtAPaceToWatchAndEnds) {
  start_at_menu();
  pane().keys({"Up"});
  ASSERT_TRUE(wait_for_highlight("Run Race")) << pane().dump();
  pane().keys({"Enter"});
  // Half-way: horses on the track and the race not yet over.
  EXPECT_TRUE(pane().wait_until([](const std::vector<std::string>& lines) {
    bool running = false;
    for (const std::string& line : lines) {
      // The lines of one look at the pane are judged together. Once the closing prompt shows, the
      // look no longer counts, so a race that finished before it could be seen running would fail
      // the wait.
      if (line.find("Press Enter for Tote Board") != std::string::npos) return false;
      if (line.find("Track") != std::string::npos) running = true;
    }
    return running && joined(lines).find("►") != std::string::npos;
  })) << pane().dump();
  // The race takes its time on the real clock, so this wait is given a limit of its own of 30
  // seconds.
  ASSERT_TRUE(pane().wait_for_text("Press Enter for Tote Board", std::chrono::seconds(30)))
      << pane().dump();
  pane().keys({"Enter"});
  EXPECT_TRUE(pane().wait_for_text("Tote Board")) << pane().dump();
}

TEST_F(GameScreen, AnExactFitFillsTheTerminal) {
  start_at_menu({.columns = 40, .rows = 16});
  // With no room to spare the game starts at row 0 and column 0, where an 80 by 24 pane leaves
  // margins of (24 - 16) / 2 = 4 rows and (80 - 40) / 2 = 20 columns.
  const std::vector<std::string> rows = game_rows(pane().cells(), 0, 0);
  EXPECT_EQ(rows[0], "┌─ Menu ─┐┌──── Hooves and Fortune ────┐");
  // Writing the last cell of the bottom row can make a terminal scroll. The first and last rows
  // both standing in place show that this did not happen.
  EXPECT_EQ(rows[15], " F1=Help  Arrows/Enter=Pick  Esc=Exit   ");
}

}  // namespace
}  // namespace hooves::terminal_testing

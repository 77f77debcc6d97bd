/*
 * Draws the winnings panel on a headless game and compares its six rows with whole expected lines,
 * trailing blanks included. Row 0 is the bookie's and row n is player n's. show_winnings reads
 * balances and units from the records, so tests change those first and then draw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "betting/winnings_panel.h"
#include "records/updates.h"
#include "support/fixtures.h"
#include "support/headless_game.h"

namespace hooves::betting {
namespace {

// The writable area of the title panel: screen rows 1 to 6, columns 11 to 38.
std::vector<std::string> panel(const platform::text_screen& s) {
  std::vector<std::string> rows;
  for (int r = 1; r <= 6; ++r) {
    std::string row;
    // at takes screen positions, so the panel's borders at row 0 and column 10 are skipped. The
    // cast keeps one byte per cell, which suits the ASCII text shown here.
    for (int c = 11; c <= 38; ++c)
      row += static_cast<char>(s.at(r, c).character);
    rows.push_back(row);
  }
  return rows;
}

struct WinningsPanel : ::testing::Test {
  testing::headless_game h;
  void SetUp() override { testing::lay_out_screen(h.g); }
};

TEST_F(WinningsPanel, AtTheStartEveryPlayerHasNothingAndTheSmallestUnit) {
  show_winnings(h.g);
  EXPECT_EQ(panel(h.screen()), (std::vector<std::string>{
                                   "Bookie: $0                  ",
                                   "$0        Betting Unit: 2   ",
                                   "$0        Betting Unit: 2   ",
                                   "$0        Betting Unit: 2   ",
                                   "$0        Betting Unit: 2   ",
                                   "$0        Betting Unit: 2   ",
                               }));
  EXPECT_EQ(h.screen().current_window(), windows::title_panel);
}

TEST_F(WinningsPanel, ShowsWhatTheRecordsHold) {
  // The sums balance: -6 + 1234 - 1254 = -26, which the bookie holds as 26.
  records::add_to_bookie(h.records(), 26);
  records::add_to_winnings(h.records(), 2, -6);
  records::add_to_winnings(h.records(), 4, 1234);
  records::add_to_winnings(h.records(), 5, -1254);
  records::set_bet_unit(h.records(), 4, 20);
  records::set_bet_unit(h.records(), 5, 100);
  show_winnings(h.g);
  EXPECT_EQ(panel(h.screen()), (std::vector<std::string>{
                                   "Bookie: $26                 ",
                                   "$0        Betting Unit: 2   ",
                                   "$-6       Betting Unit: 2   ",
                                   "$0        Betting Unit: 2   ",
                                   "$1234     Betting Unit: 20  ",
                                   "$-1254    Betting Unit: 100 ",
                               }));
}

TEST_F(WinningsPanel, TheHundredDollarUnitEndsAtColumnTwentySix) {
  // The unit starts at column 24 and three digits end at 26, one short of the row's last column,
  // 27.
  records::set_bet_unit(h.records(), 1, 100);
  show_winnings(h.g);
  const std::string line = panel(h.screen())[1];
  EXPECT_EQ(line.find_last_not_of(' '), 26u);
  EXPECT_EQ(line.substr(24, 3), "100");
}

TEST_F(WinningsPanel, ReplacesWhateverThePanelHeld) {
  h.screen().select_window(windows::title_panel);
  // These 44 characters run over the first 28-column row, and the tail lands in the last one, so
  // leftovers would show at both ends of the panel.
  h.screen().write_text("old text all across the panel and more of it");
  h.screen().set_cursor(5, 20);
  h.screen().write_text("tail");
  show_winnings(h.g);
  EXPECT_EQ(panel(h.screen())[0], "Bookie: $0                  ");
  EXPECT_EQ(panel(h.screen())[5], "$0        Betting Unit: 2   ");
}

TEST(WinningsPanelWithoutBookie, LeavesTheBookieLineOutAndDrawsThePlayers) {
  testing::headless_game h;
  // Opening the windows alone stores no bookie. Row 0 is then left blank and the players do not
  // move up.
  open_fixed_windows(h.g);
  records::add_to_winnings(h.records(), 3, 8);
  show_winnings(h.g);
  const auto rows = panel(h.screen());
  EXPECT_EQ(rows[0], std::string(28, ' '));
  EXPECT_EQ(rows[3], "$8        Betting Unit: 2   ");
}

}  // namespace
}  // namespace hooves::betting

/*
 * Checks the tote board drawn in the track panel after a race by reading the headless screen back
 * as text. The fixed windows are laid out and the example field placed before show_tote_board,
 * which gets its figures from that field's odds.
 */
#include "settlement/tote_board.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/headless_game.h"

namespace hooves::settlement {
namespace {

// Takes screen rows 8 to 14, from the top border of the panel to its bottom border; the end
// iterator is exclusive.
std::vector<std::string> track_rows(testing::headless_game& h) {
  const auto lines = platform::screen_lines(h.screen());
  return {lines.begin() + 8, lines.begin() + 15};
}

TEST(ToteBoard, ShowsTheTicketsOfTheFirstThree) {
  testing::headless_game h;
  testing::lay_out_screen(h.g);
  testing::place_example_field(h.g);

  show_tote_board(h.g, 3, 1, 4);

  // Odds above zero appear as the return on a 2 dollar ticket: post 1 at place odds 4 gives 2 * (4
  // + 1) = 10. Show odds of 0 appear as 0.
  EXPECT_EQ(track_rows(h), (std::vector<std::string>{
                               "│        │┌──────── Tote Board ────────┐",
                               "│        ││ Horse  Win   Place Show    │",
                               "│        ││  #3    4     4     0       │",
                               "│        ││  #1          10    8       │",
                               "│        ││  #4                4       │",
                               "│        ││ Quinella 13 pays 10        │",
                               "└────────┘└────────────────────────────┘",
                           }));
  EXPECT_EQ(h.screen().current_window(), 11);
  EXPECT_EQ(h.screen().open_windows(), (std::vector<int>{10, 13, 14, 11}));
}

TEST(ToteBoard, QuinellaLineNamesThePairLowerPostFirst) {
  struct pair_case {
    records::post_number win, place;
    std::string line;
  };
  // Swapped finishers must give the same line, because a quinella ignores which of the two came
  // first.
  const pair_case cases[] = {
      {5, 2, " Quinella 25 pays 14        "}, {2, 5, " Quinella 25 pays 14        "},
      {3, 1, " Quinella 13 pays 10        "}, {1, 3, " Quinella 13 pays 10        "},
      {4, 5, " Quinella 45 pays 10        "},
  };
  for (const pair_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.win) + " before " + std::to_string(c.place));
    testing::headless_game h;
    testing::lay_out_screen(h.g);
    testing::place_example_field(h.g);
    show_tote_board(h.g, c.win, c.place, c.win == 1 ? 2 : 1);
    // Index 5 of the seven rows is the quinella line, screen row 13.
    EXPECT_EQ(track_rows(h)[5], "│        ││" + c.line + "│");
  }
}

}  // namespace
}  // namespace hooves::settlement

/*
 * Puts bets and won bets straight into the records, calls show_bets and compares the exact text of
 * the window it draws. The grid view fills the title panel and returns at once, with a header in
 * row 0 and player n in row n. The amounts view opens the pop-up window and waits for a key, so
 * tests that look at it queue none and catch platform::input_closed while it is still open. Both
 * views list the newest bet first.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "betting/show_bets.h"
#include "game/windows.h"
#include "platform/cp437.h"
#include "platform/pc_keys.h"
#include "platform/platform_error.h"
#include "records/constant_tables.h"
#include "records/record_store.h"
#include "support/fixtures.h"
#include "support/headless_game.h"
#include "support/screen_text.h"

namespace hooves::betting {
namespace {

using namespace platform::pc_keys;

using testing::area_text;

using records::bet;
using records::bet_kind;
using records::odds_kind;
using records::won_bet;

struct ShowBets : ::testing::Test {
  testing::headless_game h;
  void SetUp() override {
    testing::lay_out_screen(h.g);
    testing::place_example_field(h.g);
  }
  // Bets go in at the front, as placing them does: the last one given is the newest.
  void place(records::player_number player, std::initializer_list<bet_kind> kinds,
             records::dollars stake = 2) {
    for (const bet_kind& kind : kinds)
      h.records().add_record_first(bet{player, kind, stake});
  }
  // entry is a post for win, place and show, and a pair such as 23 for a quinella.
  void won(records::player_number player, odds_kind kind, records::entry_number entry) {
    h.records().add_record(won_bet{player, kind, entry});
  }
  // The writable area of the title panel.
  std::string grid() { return area_text(h.screen(), 1, 11, 6, 28); }
  // The writable area of the pop-up window.
  std::string popup() { return area_text(h.screen(), 1, 1, 13, 38); }
};

TEST_F(ShowBets, WithoutBetsTheGridIsItsHeader) {
  h.screen().select_window(windows::title_panel);
  h.screen().write_text("the horse histories were here");
  EXPECT_TRUE(show_bets(h.g, bet_view::grid));
  EXPECT_EQ(grid(), " 1 2 3 4 5 Quinellas\n\n\n\n\n\n");
  EXPECT_EQ(h.screen().current_window(), windows::title_panel);
}

TEST_F(ShowBets, TheGridMarksOpenAndWonBets) {
  won(1, odds_kind::win, 5);
  won(1, odds_kind::place, 5);
  won(2, odds_kind::show, 1);
  won(2, odds_kind::quinella, 23);
  won(5, odds_kind::place, 4);
  won(5, odds_kind::show, 4);
  place(3, {bet_kind::s(2), bet_kind::p(2), bet_kind::w(2)});
  place(2, {bet_kind::w(3), bet_kind::s(3)});
  place(4, {bet_kind::q(12), bet_kind::q(45), bet_kind::s(1), bet_kind::p(1)});
  place(5, {bet_kind::s(3)});
  EXPECT_TRUE(show_bets(h.g, bet_view::grid));
  // Post n stands at column 2n-1, a capital for an open bet and a small letter with ☺ for a won
  // one, and the better of several kinds shows. Player 2's show bet on post 3 is newer than the
  // win bet, yet column 5 has W; player 5's won place and show on post 4 give p at column 7.
  EXPECT_EQ(grid(), R"( 1 2 3 4 5 Quinellas
         w☺
 s☺  W     ☺
   W
 P         45 12
     S p☺
)");
}

TEST_F(ShowBets, OpenQuinellasOverwriteAWonOne) {
  won(1, odds_kind::quinella, 12);
  won(1, odds_kind::quinella, 34);
  won(2, odds_kind::quinella, 12);
  place(2, {bet_kind::q(45)});
  EXPECT_TRUE(show_bets(h.g, bet_view::grid));
  // Won quinellas are drawn first from column 11, two columns apart, and open ones then start at
  // column 11 again, so 45 hides player 2's ☺.
  EXPECT_EQ(grid(), R"( 1 2 3 4 5 Quinellas
           ☺ ☺
           45
)"
                    "\n\n\n");
}

TEST_F(ShowBets, ASeventhQuinellaWrapsOntoTheNextRow) {
  place(2, {bet_kind::q(12), bet_kind::q(13), bet_kind::q(14), bet_kind::q(15), bet_kind::q(23),
            bet_kind::q(24), bet_kind::q(25)});
  place(3, {bet_kind::w(3), bet_kind::q(34)});
  EXPECT_TRUE(show_bets(h.g, bet_view::grid));
  // Six pairs fill columns 11 to 27 of the 28, so the seventh goes to the next row, at column 1.
  // Player 3's row is written around it without being cleared.
  EXPECT_EQ(grid(), R"( 1 2 3 4 5 Quinellas

           25 24 23 15 14 13
 12  W     34
)"
                    "\n\n");
}

TEST_F(ShowBets, OnTheLastRowTheWrapScrollsTheGridBeforeTheMarks) {
  place(5, {bet_kind::q(12), bet_kind::q(13), bet_kind::q(14), bet_kind::q(15), bet_kind::q(23),
            bet_kind::q(24), bet_kind::q(25), bet_kind::s(2)});
  place(1, {bet_kind::w(1)});
  EXPECT_TRUE(show_bets(h.g, bet_view::grid));
  // Quinellas are drawn before the letter marks. Player 5's wrap scrolls the panel up one row,
  // taking the header off, and the W for player 1 is then put in row 1 as usual.
  EXPECT_EQ(grid(), "\n W\n\n\n           25 24 23 15 14 13\n 12S\n");
}

TEST_F(ShowBets, AValueNamingNoViewShowsNothing) {
  const std::string before = h.text();
  EXPECT_FALSE(show_bets(h.g, static_cast<bet_view>(2)));
  EXPECT_FALSE(show_bets(h.g, static_cast<bet_view>(-1)));
  EXPECT_EQ(h.text(), before);
}

TEST_F(ShowBets, WithoutBetsTheAmountsViewListsFivePlayers) {
  EXPECT_THROW(show_bets(h.g, bet_view::amts),
               platform::input_closed);  // still waiting for its key
  EXPECT_EQ(area_text(h.screen(), 0, 0, 1, 40), "┌──────────── Player Bets ─────────────┐\n");
  EXPECT_EQ(popup(), "\nPlayer 1:\nPlayer 2:\nPlayer 3:\nPlayer 4:\nPlayer 5:\n\n\n\n\n\n\n\n");
  EXPECT_EQ(area_text(h.screen(), 15, 0, 1, 40), " Enter or Esc returns to game\n");
}

TEST_F(ShowBets, TheAmountsViewListsEachPlayersBetsNewestFirst) {
  place(2, {bet_kind::q(12)}, 10);
  place(2, {bet_kind::w(4)}, 2);
  place(4, {bet_kind::s(5)}, 100);
  EXPECT_THROW(show_bets(h.g, bet_view::amts), platform::input_closed);
  EXPECT_EQ(popup(), R"(
Player 1:
Player 2: w(4)=$2 q(12)=$10
Player 3:
Player 4: s(5)=$100
Player 5:
)"
                     "\n\n\n\n\n\n\n");
}

TEST_F(ShowBets, ALongListOfBetsWrapsAndScrolls) {
  const records::player_number players[] = {1, 5};
  for (const records::player_number player : players) {
    for (records::post_number post = 1; post <= 5; ++post)
      place(player, {bet_kind::w(post), bet_kind::p(post), bet_kind::s(post)});
    for (records::entry_number pair : records::quinella_pair)
      place(player, {bet_kind::q(pair)}, 100);
  }
  place(3, {bet_kind::q(35), bet_kind::p(2)}, 10);
  EXPECT_THROW(show_bets(h.g, bet_view::amts), platform::input_closed);
  // Lines break at 38 columns even inside a bet, as between p(1) and =$2. The text runs past the
  // window's 13 rows, so the start of player 1's list has scrolled away. The newline after player
  // 5 leaves the last row empty.
  EXPECT_EQ(popup(), R"(2 s(2)=$2 p(2)=$2 w(2)=$2 s(1)=$2 p(1)
=$2 w(1)=$2
Player 2:
Player 3: p(2)=$10 q(35)=$10
Player 4:
Player 5: q(45)=$100 q(35)=$100 q(34)=
$100 q(25)=$100 q(24)=$100 q(23)=$100
q(15)=$100 q(14)=$100 q(13)=$100 q(12)
=$100 s(5)=$2 p(5)=$2 w(5)=$2 s(4)=$2
p(4)=$2 w(4)=$2 s(3)=$2 p(3)=$2 w(3)=$
2 s(2)=$2 p(2)=$2 w(2)=$2 s(1)=$2 p(1)
=$2 w(1)=$2

)");
}

TEST_F(ShowBets, AnyKeyStrokeClosesTheAmountsView) {
  place(1, {bet_kind::w(1)});
  const std::string before = area_text(h.screen(), 0, 0, 15, 40);
  // The game is kept from one pass to the next, so closing the view has to restore the screen for
  // the following pass too. An extended key is two codes, and both have to be taken for the queue
  // to be empty.
  for (const std::vector<std::uint8_t>& codes : std::vector<std::vector<std::uint8_t>>{
           {enter}, {escape}, {' '}, {extended_prefix, scan::down}}) {
    SCOPED_TRACE(static_cast<int>(codes.front()));
    for (std::uint8_t code : codes)
      h.keys().press(code);
    EXPECT_TRUE(show_bets(h.g, bet_view::amts));
    EXPECT_EQ(h.keys().left(), 0u);
    EXPECT_FALSE(h.screen().is_open(windows::popup));
    EXPECT_EQ(area_text(h.screen(), 0, 0, 15, 40), before);
  }
  EXPECT_EQ(h.records().all<bet>().size(), 1u);
}

}  // namespace
}  // namespace hooves::betting

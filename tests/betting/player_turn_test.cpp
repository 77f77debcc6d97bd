/*
 * Plays whole betting turns on a headless game. A test first queues key strokes, then calls
 * player_turn, which reads them in order through the menus, and finally compares the records and
 * the screen text. Keys therefore have to be queued before the call, in the order the menus ask
 * for them. When they run out early, platform::input_closed leaves the menus standing, which is
 * how waiting screens are examined. The BetAction tests skip menus and keys and hand bet_action
 * its action and pick directly.
 */
#include <gtest/gtest.h>

#include <list>
#include <optional>
#include <string>
#include <vector>

#include "betting/player_turn.h"
#include "platform/pc_keys.h"
#include "platform/platform_error.h"
#include "records/updates.h"
#include "support/fixtures.h"
#include "support/headless_game.h"
#include "support/screen_text.h"

namespace hooves::betting {
namespace {

using records::bet;
using records::bet_kind;

using namespace platform::pc_keys;

// Text longer than the width would be cut, since resize works both ways and counts bytes.
std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

struct PlayerTurn : ::testing::Test {
  testing::headless_game h;
  void SetUp() override {
    testing::lay_out_screen(h.g);
    testing::place_example_field(h.g);
  }
  // Moves the bar down n items, then Enter.
  void pick(int n) {
    // n counts from where the bar stands when the menu opens, not from the top item. Menus reopen
    // on the last item taken, so pick(1) after Win means Place, and after Place means Show.
    for (int i = 0; i < n; ++i)
      h.keys().press_extended(scan::down);
    h.keys().press(enter);
  }
  // Plays a turn until the scripted keys run out while the game waits for one more.
  void turn_until_waiting(records::player_number player) {
    // The exception escapes from the wait itself, so the open menu, the status line and the
    // records stay as the player would see them.
    EXPECT_THROW(player_turn(h.g, player), platform::input_closed);
  }
  std::vector<std::string> top_lines(int rows) {
    const auto lines = platform::screen_lines(h.screen());
    return {lines.begin(), lines.begin() + rows};
  }
  std::string status() { return platform::screen_lines(h.screen())[15]; }
  // A row of the title panel's writable area (screen rows 1 to 6, columns 11 to 38).
  std::string panel_row(int row) { return testing::panel_row(h.screen(), 1, row); }
  records::dollars bookie() { return h.records().first_record<records::bookie>()->amount; }
};

TEST_F(PlayerTurn, EscEndsTheTurnAtOnceAndTheGridIsDrawn) {
  h.screen().select_window(windows::title_panel);
  h.screen().write_text("something else");
  h.keys().press(escape);
  player_turn(h.g, 4);
  EXPECT_EQ(h.records().all<records::current_player>(), (std::list<records::current_player>{{4}}));
  EXPECT_TRUE(h.records().all<bet>().empty());
  EXPECT_EQ(panel_row(0), padded(" 1 2 3 4 5 Quinellas", 28));
  EXPECT_EQ(h.keys().left(), 0u);
  EXPECT_TRUE(h.records().all<records::menu_window>().empty());
}

TEST_F(PlayerTurn, TheBetActionMenuAndItsHint) {
  // No keys are queued, so the first menu is caught while it waits. The title panel's border stays
  // visible to the right of it.
  turn_until_waiting(1);
  EXPECT_EQ(top_lines(9), (std::vector<std::string>{
                              "┌────────┐┌ Bet Action─┐nd Fortune ────┐",
                              "│        ││Win         │               │",
                              "│        ││Place       │               │",
                              "│        ││Show        │               │",
                              "│        ││Quinella    │               │",
                              "│        ││Leave Track │               │",
                              "│        ││Betting Unit│               │",
                              "│        │└────────────┘───────────────┘",
                              "│        │┌────────── Track ───────────┐",
                          }));
  EXPECT_EQ(status(), padded(" Arrows/Enter=Pick  Esc=Done", 40));
}

TEST_F(PlayerTurn, WinOnPostThreeIsPlacedAndTheMenuComesBack) {
  pick(0);
  pick(2);
  turn_until_waiting(2);
  EXPECT_EQ(h.records().all<bet>(), (std::list<bet>{{2, bet_kind::w(3), 2}}));
  EXPECT_EQ(top_lines(2)[1], "│        ││Win         │               │");
  EXPECT_EQ(h.records().all<records::menu_window>().size(), 1u);
  EXPECT_EQ(status(), padded(" Arrows/Enter=Pick  Esc=Done", 40));
}

TEST_F(PlayerTurn, TheFifthQuinellaLineIsPairTwentyThree) {
  // Three steps down from Win reach Quinella. The pairs run 12, 13, 14, 15, 23, so four steps down
  // from the first give 23.
  pick(3);
  pick(4);
  h.keys().press(escape);
  player_turn(h.g, 1);
  EXPECT_EQ(h.records().all<bet>(), (std::list<bet>{{1, bet_kind::q(23), 2}}));
  EXPECT_EQ(panel_row(1), padded("           23", 28));
}

TEST_F(PlayerTurn, EveryKindOfBetInOneTurnAndTheGridAfterIt) {
  // Both menus keep their bar between bets. Win, Place and Show share one horse position: #2 after
  // the first bet, then two steps to #4, then #4 again with no step. The quinella list opens on
  // its own first line, so pick(0) gives 12.
  pick(0);  // Win
  pick(1);  // #2
  pick(1);  // Place; the horse menu opens on #2
  pick(2);  // #4
  pick(1);  // Show
  pick(0);  // #4 again
  pick(1);  // Quinella
  pick(0);  // 12
  h.keys().press(escape);
  player_turn(h.g, 3);
  EXPECT_EQ(h.records().all<bet>(), (std::list<bet>{{3, bet_kind::q(12), 2},
                                                    {3, bet_kind::s(4), 2},
                                                    {3, bet_kind::p(4), 2},
                                                    {3, bet_kind::w(2), 2}}));
  // Four bets at the starting unit of $2 take 8 from the player and give the same 8 to the bookie.
  EXPECT_EQ(records::get_winnings(h.records(), 3), -8);
  EXPECT_EQ(bookie(), 8);
  // Post n is marked at column 2n-1: post 2 at column 3, post 4 at column 7. Post 4 holds both a
  // place and a show bet, and the P is what shows.
  EXPECT_EQ(panel_row(3), padded("   W   P   12", 28));
}

TEST_F(PlayerTurn, FOneAndTheArrowsActLikeEnterAndEscInAPickBetsNothing) {
  h.keys().press_extended(scan::f1);     // Win
  h.keys().press_extended(scan::right);  // #1
  h.keys().press_extended(scan::down);   // Place
  h.keys().press_extended(scan::right);  // ends the Bet Action menu on Place
  h.keys().press(escape);                // the horse menu left: nothing placed
  h.keys().press(escape);                // the turn ends
  player_turn(h.g, 5);
  EXPECT_EQ(h.records().all<bet>(), (std::list<bet>{{5, bet_kind::w(1), 2}}));
  EXPECT_EQ(h.keys().left(), 0u);
}

TEST_F(PlayerTurn, TheBetUnitMenuOpensOverTheTitlePanel) {
  pick(5);
  turn_until_waiting(2);
  EXPECT_EQ(top_lines(8), (std::vector<std::string>{
                              "┌────────┐┌──── H┌─ Bet Unit ─┐une ────┐",
                              "│        ││      │     $2     │        │",
                              "│        ││      │    $10     │        │",
                              "│        ││      │    $20     │        │",
                              "│        ││      │   $100     │        │",
                              "│        ││      └────────────┘        │",
                              "│        ││                            │",
                              "│        │└────────────────────────────┘",
                          }));
}

TEST_F(PlayerTurn, TheTwentyDollarUnitAppliesToLaterBetsAndLaterTurns) {
  pick(0);  // Win
  pick(0);  // #1 at $2
  pick(5);  // Betting Unit
  pick(2);  // $20
  pick(2);  // Place: from Betting Unit, Down wraps to Win
  pick(0);  // #1
  h.keys().press(escape);
  player_turn(h.g, 2);
  EXPECT_EQ(records::get_bet_unit(h.records(), 2), 20);
  // The second turn opens on Place, where the first one ended, so one step gives Show. The horse
  // menu is still on #1.
  h.keys().press_extended(scan::down).press(enter);  // Show
  h.keys().press(enter);                             // #1
  h.keys().press(escape);
  player_turn(h.g, 2);
  h.keys().press(enter);  // Show
  h.keys().press(enter);  // #1
  h.keys().press(escape);
  player_turn(h.g, 1);
  EXPECT_EQ(h.records().all<bet>(), (std::list<bet>{{1, bet_kind::s(1), 2},
                                                    {2, bet_kind::s(1), 20},
                                                    {2, bet_kind::p(1), 20},
                                                    {2, bet_kind::w(1), 2}}));
  // Player 2 staked 2 + 20 + 20 = 42; the first bet keeps the $2 it was placed with. Player 1's
  // $2, from that player's own unit, brings the bookie to 44.
  EXPECT_EQ(records::get_winnings(h.records(), 2), -42);
  EXPECT_EQ(bookie(), 44);
}

TEST_F(PlayerTurn, EscInTheBetUnitMenuKeepsTheUnit) {
  records::set_bet_unit(h.records(), 1, 10);
  pick(5);
  h.keys().press(escape);
  h.keys().press(escape);
  player_turn(h.g, 1);
  EXPECT_EQ(records::get_bet_unit(h.records(), 1), 10);
  EXPECT_TRUE(h.records().all<bet>().empty());
}

// Puts player 3 in debt with a raised unit and an open bet, and queues the pick of Leave Track.
// Keys a test adds afterwards answer the wait that follows that pick.
struct Leaving : PlayerTurn {
  void SetUp() override {
    PlayerTurn::SetUp();
    records::add_to_winnings(h.records(), 3, -14);
    records::set_bet_unit(h.records(), 3, 20);
    // Stored directly, the bet moves no money, so the balances stay at -14 and 14 whatever its $20
    // stake.
    h.records().add_record_first(bet{3, bet_kind::w(2), 20});
    records::add_to_bookie(h.records(), 14);
    records::add_to_winnings(h.records(), 1, 30);
    pick(4);
  }
};

TEST_F(Leaving, ThePanelShowsTheBalanceBeforeTheChangeWhileWaiting) {
  // With no key after the pick, the game stops at its prompt, after drawing the panel and before
  // clearing the player's balance.
  turn_until_waiting(3);
  EXPECT_EQ(panel_row(0), padded("Bookie: $14", 28));
  EXPECT_EQ(panel_row(1), padded("$30       Betting Unit: 2", 28));
  EXPECT_EQ(panel_row(3), padded("$-14      Betting Unit: 20", 28));
  EXPECT_EQ(status(), padded(" Player 3 is leaving -- press Enter ", 40));
  EXPECT_TRUE(h.records().all<records::menu_window>().empty());
}

TEST_F(Leaving, TheBalanceIsZeroTheUnitTwoAndTheBetsStay) {
  h.keys().press_extended(scan::down);  // any key stroke ends the wait, an extended one whole
  player_turn(h.g, 3);
  EXPECT_EQ(records::get_winnings(h.records(), 3), 0);
  EXPECT_EQ(records::get_bet_unit(h.records(), 3), 2);
  EXPECT_EQ(records::get_winnings(h.records(), 1), 30);
  // The debt is dropped, not paid over: the bookie's 14 and player 1's 30 are the same as before.
  EXPECT_EQ(bookie(), 14);
  EXPECT_EQ(h.records().all<bet>(), (std::list<bet>{{3, bet_kind::w(2), 20}}));
  EXPECT_EQ(panel_row(3), padded("   W", 28));
  EXPECT_EQ(h.keys().left(), 0u);
}

TEST_F(PlayerTurn, TheBetMenuIsRememberedAcrossPlayers) {
  // Leaving the horse menu places nothing, yet the Bet Action bar stays on Show. The horse menu's
  // bar stays on #1, so one step later gives #2.
  pick(2);                 // Show
  h.keys().press(escape);  // no horse
  h.keys().press(escape);
  player_turn(h.g, 1);
  pick(0);  // the Bet Action menu opens on Show
  pick(1);  // #2
  h.keys().press(escape);
  player_turn(h.g, 2);
  EXPECT_EQ(h.records().all<bet>(), (std::list<bet>{{2, bet_kind::s(2), 2}}));
}

TEST(PlayerTurnWithoutOdds, APickThatCannotBeShownBringsTheMenuBack) {
  testing::headless_game h;
  testing::lay_out_screen(h.g);
  // With this field Win and Place come straight back without reading a key. Were a horse menu to
  // open after Win, the Down and Enter meant for Place would pick a horse there and the bet list
  // would not be empty.
  testing::place_field(h.g, {1, 2, 3, 4, 5}, {50, 61, 83, 72, 69}, {50, 61, 83, 72, 69});
  h.keys().press(enter);                             // Win: nothing to list
  h.keys().press_extended(scan::down).press(enter);  // Place: nothing either
  h.keys().press(escape);
  player_turn(h.g, 1);
  EXPECT_EQ(h.keys().left(), 0u);
  EXPECT_TRUE(h.records().all<bet>().empty());
  EXPECT_TRUE(h.records().all<records::menu_window>().empty());
}

TEST(BetAction, EveryActionWithoutItsSecondMenu) {
  // One call and its expected outcome. An empty result means the action or pick is refused; no_bet
  // is an accepted pick that places nothing.
  struct action_case {
    action chosen;
    std::optional<int> pick;  // none for the action itself
    std::optional<bet_kind> result;
  };
  // Picks count from 1, and 0 gives no_bet where the action takes a pick from a menu. Posts are
  // accepted up to 98 with no regard to the field, and 99 is refused. A quinella pick indexes the
  // ten pairs of five posts: 1 to 4 are 12 to 15, 5 is 23, 10 is 45, 11 is past the end. Betting
  // Unit has four lines, so 5 is refused.
  const std::vector<action_case> cases = {
      {action::done_betting, std::nullopt, bet_kind::done_betting()},
      {static_cast<action>(7), std::nullopt, std::nullopt},
      {static_cast<action>(99), std::nullopt, std::nullopt},
      {static_cast<action>(-1), std::nullopt, std::nullopt},
      {static_cast<action>(-1), -1, std::nullopt},
      {action::win, 0, bet_kind::no_bet()},
      {action::win, 1, bet_kind::w(1)},
      {action::win, 5, bet_kind::w(5)},
      {action::win, 98, bet_kind::w(98)},
      {action::win, 99, std::nullopt},
      {action::place, 0, bet_kind::no_bet()},
      {action::place, 3, bet_kind::p(3)},
      {action::place, 98, bet_kind::p(98)},
      {action::place, 99, std::nullopt},
      {action::show, 0, bet_kind::no_bet()},
      {action::show, 2, bet_kind::s(2)},
      {action::show, 99, std::nullopt},
      {action::quinella, 0, bet_kind::no_bet()},
      {action::quinella, 1, bet_kind::q(12)},
      {action::quinella, 2, bet_kind::q(13)},
      {action::quinella, 3, bet_kind::q(14)},
      {action::quinella, 4, bet_kind::q(15)},
      {action::quinella, 5, bet_kind::q(23)},
      {action::quinella, 6, bet_kind::q(24)},
      {action::quinella, 7, bet_kind::q(25)},
      {action::quinella, 8, bet_kind::q(34)},
      {action::quinella, 9, bet_kind::q(35)},
      {action::quinella, 10, bet_kind::q(45)},
      {action::quinella, 11, std::nullopt},
      {action::leave_track, 0, std::nullopt},
      {action::leave_track, 5, std::nullopt},
      {action::betting_unit, 0, bet_kind::no_bet()},
      {action::betting_unit, 5, std::nullopt},
      {static_cast<action>(7), 0, std::nullopt},
      {static_cast<action>(10), 1, std::nullopt},
      {action::done_betting, 0, std::nullopt},
      {action::win, -1, std::nullopt},
      {action::quinella, -1, std::nullopt},
      {action::betting_unit, -1, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.chosen) << " " << c.pick.value_or(-9));
    testing::headless_game h;
    testing::lay_out_screen(h.g);
    records::set_current_player(h.records(), 2);
    const std::string before = h.text();
    EXPECT_EQ(c.pick ? bet_action(h.g, c.chosen, *c.pick) : bet_action(h.g, c.chosen), c.result);
    EXPECT_EQ(h.text(), before);
    EXPECT_TRUE(h.records().all<bet>().empty());
    EXPECT_EQ(records::get_bet_unit(h.records(), 2), 2);
  }
}

TEST(BetAction, TheUnitPicksSetTheCurrentPlayersUnit) {
  const std::pair<int, records::dollars> cases[] = {{1, 2}, {2, 10}, {3, 20}, {4, 100}};
  for (const auto& [pick, unit] : cases) {
    SCOPED_TRACE(pick);
    testing::headless_game h;
    // 50 is none of the four units on offer, so even the pick of $2 shows as a change.
    records::set_bet_unit(h.records(), 4, 50);
    records::set_current_player(h.records(), 4);
    EXPECT_EQ(bet_action(h.g, action::betting_unit, pick), bet_kind::no_bet());
    EXPECT_EQ(h.records().all<records::player_bet_unit>(),
              (std::list<records::player_bet_unit>{{4, unit}}));
  }
  // Pick 3 is accepted above, so the refusal here comes from there being no current player. No
  // unit record may appear either.
  testing::headless_game nobody;
  EXPECT_FALSE(bet_action(nobody.g, action::betting_unit, 3).has_value());
  EXPECT_TRUE(nobody.records().all<records::player_bet_unit>().empty());
}

}  // namespace
}  // namespace hooves::betting

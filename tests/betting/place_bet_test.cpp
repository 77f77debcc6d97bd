/*
 * Checks what place_bet does to the records: it adds a bet at the player's unit, moves that stake
 * from the player's winnings to the bookie and removes some of the player's won marks. Repeated
 * bets and the two kinds that stand for no bet are tried as well. Games set up with lay_out_screen
 * have a bookie, and there the tests compare whole record lists, order included. The WithoutBookie
 * tests only open the windows; place_bet then refuses with a message and waits for a key.
 */
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "betting/place_bet.h"
#include "platform/pc_keys.h"
#include "platform/platform_error.h"
#include "records/updates.h"
#include "support/fixtures.h"
#include "support/headless_game.h"

namespace hooves::betting {
namespace {

using namespace platform::pc_keys;

using records::bet;
using records::bet_kind;
using records::odds_kind;
using records::won_bet;

struct PlaceBet : ::testing::Test {
  testing::headless_game h;
  void SetUp() override {
    testing::lay_out_screen(h.g);
    testing::place_example_field(h.g);
  }
  // Needs a bookie record to be there; lay_out_screen in SetUp provides it.
  records::dollars bookie() { return h.records().first_record<records::bookie>()->amount; }
};

// The stake is the unit of 10, so the player goes from nothing to -10 and the bookie from 0 to 10.
TEST_F(PlaceBet, TheStakeMovesFromThePlayerToTheBookie) {
  records::set_bet_unit(h.records(), 2, 10);
  place_bet(h.g, 2, bet_kind::w(4));
  EXPECT_EQ(h.records().all<bet>(), (std::list<bet>{{2, bet_kind::w(4), 10}}));
  EXPECT_EQ(records::get_winnings(h.records(), 2), -10);
  EXPECT_EQ(bookie(), 10);
}

// The repeated bet changes neither money nor screen and rings no bell, unlike the refusal when
// there is no bookie.
TEST_F(PlaceBet, ASecondBetOfTheSameKindIsIgnoredSilently) {
  records::set_bet_unit(h.records(), 2, 10);
  place_bet(h.g, 2, bet_kind::w(4));
  const std::string before = h.text();
  place_bet(h.g, 2, bet_kind::w(4));
  EXPECT_EQ(h.records().all<bet>().size(), 1u);
  EXPECT_EQ(records::get_winnings(h.records(), 2), -10);
  EXPECT_EQ(bookie(), 10);
  EXPECT_EQ(h.text(), before);
  EXPECT_EQ(h.screen().beeps(), 0u);
}

// A repeat is judged by player and kind together, so w(4), p(4) and s(4) are three bets, and
// player 1 may hold w(4) as well. The list runs from the newest bet to the oldest. Player 2 pays
// 10 + 10 + 20 = 40, the earlier bets keeping their old unit; player 1, with no unit set, pays 2,
// and the bookie holds 42.
TEST_F(PlaceBet, EachKindOnOnePostIsItsOwnBetAtTheUnitInForce) {
  records::set_bet_unit(h.records(), 2, 10);
  place_bet(h.g, 2, bet_kind::w(4));
  place_bet(h.g, 2, bet_kind::p(4));
  records::set_bet_unit(h.records(), 2, 20);
  place_bet(h.g, 2, bet_kind::s(4));
  place_bet(h.g, 1, bet_kind::w(4));
  EXPECT_EQ(h.records().all<bet>(), (std::list<bet>{{1, bet_kind::w(4), 2},
                                                    {2, bet_kind::s(4), 20},
                                                    {2, bet_kind::p(4), 10},
                                                    {2, bet_kind::w(4), 10}}));
  EXPECT_EQ(records::get_winnings(h.records(), 2), -40);
  EXPECT_EQ(records::get_winnings(h.records(), 1), -2);
  EXPECT_EQ(bookie(), 42);
}

TEST_F(PlaceBet, NoBetAndDoneBettingChangeNothing) {
  // These marks belong to the betting player, so a kind wrongly taken for a real bet would have
  // something to clear.
  h.records().add_record(won_bet{1, odds_kind::win, 2});
  h.records().add_record(won_bet{1, odds_kind::quinella, 13});
  for (const bet_kind kind : {bet_kind::no_bet(), bet_kind::done_betting()}) {
    place_bet(h.g, 1, kind);
    EXPECT_TRUE(h.records().all<bet>().empty());
    // Not even a winnings record of 0 may appear.
    EXPECT_TRUE(h.records().all<records::winnings>().empty());
    EXPECT_EQ(bookie(), 0);
    EXPECT_EQ(h.records().all<won_bet>().size(), 2u);
  }
}

// The stake is not compared with the balance: a player with nothing bets 100 and stands at -100.
TEST_F(PlaceBet, ABalanceMayGoBelowZero) {
  records::set_bet_unit(h.records(), 4, 100);
  place_bet(h.g, 4, bet_kind::q(12));
  EXPECT_EQ(records::get_winnings(h.records(), 4), -100);
  EXPECT_EQ(bookie(), 100);
}

TEST_F(PlaceBet, ANewBetClearsThePlayersWonMarksOnItsPostOrAllQuinellaMarks) {
  struct won_marks_case {
    const char* name;
    bet_kind kind;
    std::list<won_bet> left;
  };
  const std::list<won_bet> before = {
      {1, odds_kind::win, 2},  {1, odds_kind::place, 2},     {1, odds_kind::show, 3},
      {2, odds_kind::win, 2},  {1, odds_kind::quinella, 13}, {2, odds_kind::quinella, 13},
      {1, odds_kind::show, 2},
  };
  // A win, place or show bet clears the player's marks of all three kinds on its post: s(2)
  // removes the first, second and last of the seven marks. A quinella bet clears the player's
  // quinella marks whatever the pair, so q(45) removes the one for 13. Player 2's marks stay in
  // every case, and the remaining marks keep their order.
  const std::vector<won_marks_case> cases = {
      {"show after a win and a place on the post",
       bet_kind::s(2),
       {{1, odds_kind::show, 3},
        {2, odds_kind::win, 2},
        {1, odds_kind::quinella, 13},
        {2, odds_kind::quinella, 13}}},
      {"win on another post",
       bet_kind::w(3),
       {{1, odds_kind::win, 2},
        {1, odds_kind::place, 2},
        {2, odds_kind::win, 2},
        {1, odds_kind::quinella, 13},
        {2, odds_kind::quinella, 13},
        {1, odds_kind::show, 2}}},
      {"quinella on another pair",
       bet_kind::q(45),
       {{1, odds_kind::win, 2},
        {1, odds_kind::place, 2},
        {1, odds_kind::show, 3},
        {2, odds_kind::win, 2},
        {2, odds_kind::quinella, 13},
        {1, odds_kind::show, 2}}},
      {"win on a post without marks", bet_kind::w(5), before},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::headless_game fresh;
    // No field is placed, as neither taking the bet nor clearing marks depends on one.
    testing::lay_out_screen(fresh.g);
    for (const auto& won : before)
      fresh.records().add_record(won);
    place_bet(fresh.g, 1, c.kind);
    EXPECT_EQ(fresh.records().all<won_bet>(), c.left);
    EXPECT_EQ(fresh.records().all<bet>(), (std::list<bet>{{1, c.kind, 2}}));
  }
}

// The mark is added between two equal bets. The second one still clears it but takes no stake, so
// the balance stays at -2, one default unit.
TEST_F(PlaceBet, ADuplicateBetStillClearsTheMarks) {
  place_bet(h.g, 1, bet_kind::p(2));
  h.records().add_record(won_bet{1, odds_kind::win, 2});
  place_bet(h.g, 1, bet_kind::p(2));
  EXPECT_TRUE(h.records().all<won_bet>().empty());
  EXPECT_EQ(records::get_winnings(h.records(), 1), -2);
}

// Opens the windows and nothing more, so place_bet finds no bookie to take the stake.
struct WithoutBookieGame : ::testing::Test {
  testing::headless_game h;
  void SetUp() override { open_fixed_windows(h.g); }
  std::string status() { return platform::screen_lines(h.screen())[15]; }
};

TEST_F(WithoutBookieGame, TheRefusalBeepsAndWaitsWithItsMessage) {
  // With no key scripted, the wait for Enter throws while the message is still on the status line.
  EXPECT_THROW(place_bet(h.g, 3, bet_kind::q(12)), platform::input_closed);
  EXPECT_EQ(h.screen().beeps(), 1u);
  std::string expected = " Illegal bet q(12) -- press Enter ";
  expected.resize(40, ' ');
  EXPECT_EQ(status(), expected);
  EXPECT_EQ(h.screen().current_window(), windows::status_line);
}

// Tries both sorts of key, since an arrow arrives as more than one code and a single read would
// leave its scan code behind for whatever reads next.
TEST(WithoutBookie, AfterAnyKeyTheStatusLineIsBlankAndNoMoneyHasMoved) {
  for (const bool arrow : {false, true}) {
    SCOPED_TRACE(arrow ? "an arrow key" : "an ordinary key");
    testing::headless_game h;
    open_fixed_windows(h.g);
    h.records().add_record(won_bet{3, odds_kind::place, 1});
    if (arrow) {
      h.keys().press_extended(scan::down);
    } else {
      h.keys().type("x");
    }
    place_bet(h.g, 3, bet_kind::s(1));
    EXPECT_EQ(h.keys().left(), 0u);  // the whole key stroke, scan code and all
    EXPECT_EQ(platform::screen_lines(h.screen())[15], std::string(40, ' '));
    EXPECT_TRUE(h.records().all<bet>().empty());
    EXPECT_TRUE(h.records().all<records::winnings>().empty());
    // The mark is gone although the bet was refused, so clearing does not depend on the bet being
    // accepted.
    EXPECT_TRUE(h.records().all<won_bet>().empty());
  }
}

}  // namespace
}  // namespace hooves::betting

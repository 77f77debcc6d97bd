/*
 * Checks how settling a race turns open bets into won bets and money moved between the bookie and
 * the players. A table sends one bet at a time through settle_bets on a fresh headless game with
 * the example field, and further tests settle a mixed batch, call bet_payout alone and settle with
 * no bets. A bookie record goes in before any money moves, because the checks read its balance
 * next to those of the players.
 */
#include "settlement/payouts.h"

#include <gtest/gtest.h>

#include <list>
#include <optional>
#include <string>

#include "records/updates.h"
#include "support/fixtures.h"
#include "support/headless_game.h"

namespace hooves::settlement {
namespace {

using records::bet;
using records::bet_kind;
using records::odds_kind;
using records::won_bet;

// The three posts are the finishing order given to settle_bets. The payout includes the stake, so
// it is stake * (odds + 1): 2 on a win at odds 5 returns 12.
struct payout_case {
  std::string name;
  records::post_number win, place, show;
  bet_kind kind;
  records::dollars stake;
  std::optional<odds_kind> won_as;  // empty for a losing bet
  records::dollars payout;
};

// Odds of the example field: post 1 5, 4, 3; post 2 4, 3, 2; post 3 1, 1, 0; posts 4 and 5
// 3, 2, 1; quinella 13 pays 4, 25 pays 6.
const payout_case payout_cases[] = {
    {"win at odds 5", 1, 3, 4, bet_kind::w(1), 2, odds_kind::win, 12},
    {"show at odds 0 pays the stake back", 3, 1, 4, bet_kind::s(3), 10, odds_kind::show, 10},
    {"win on the winner", 3, 1, 4, bet_kind::w(3), 2, odds_kind::win, 4},
    {"win on the second", 3, 1, 4, bet_kind::w(1), 2, std::nullopt, 0},
    {"place on the winner at its place odds", 1, 3, 4, bet_kind::p(1), 2, odds_kind::place, 10},
    {"place on the winner", 3, 1, 4, bet_kind::p(3), 2, odds_kind::place, 4},
    {"place on the second", 3, 1, 4, bet_kind::p(1), 2, odds_kind::place, 10},
    {"place on the third", 3, 1, 4, bet_kind::p(4), 2, std::nullopt, 0},
    {"show on the winner at its show odds", 1, 3, 4, bet_kind::s(1), 2, odds_kind::show, 8},
    {"show on the second", 3, 1, 4, bet_kind::s(1), 20, odds_kind::show, 80},
    {"show on the third", 3, 1, 4, bet_kind::s(4), 2, odds_kind::show, 4},
    {"quinella, second post first", 3, 1, 4, bet_kind::q(13), 10, odds_kind::quinella, 50},
    {"quinella, winner first", 1, 3, 4, bet_kind::q(13), 2, odds_kind::quinella, 10},
    {"quinella of winner and third", 3, 1, 4, bet_kind::q(34), 2, std::nullopt, 0},
    {"quinella of second and third", 3, 1, 4, bet_kind::q(14), 2, std::nullopt, 0},
    {"quinella 25 from winner 5", 5, 2, 1, bet_kind::q(25), 2, odds_kind::quinella, 14},
    {"win on the fourth", 3, 1, 4, bet_kind::w(2), 2, std::nullopt, 0},
    {"place on the fifth", 3, 1, 4, bet_kind::p(5), 2, std::nullopt, 0},
    {"show on the fourth", 3, 1, 4, bet_kind::s(2), 2, std::nullopt, 0},
    {"show on the fifth", 3, 1, 4, bet_kind::s(5), 100, std::nullopt, 0},
};

TEST(Payouts, EachBetAgainstTheFinishingOrder) {
  for (const payout_case& c : payout_cases) {
    SCOPED_TRACE(c.name);
    testing::headless_game h;
    h.records().add_record_first(records::bookie{0});
    testing::place_example_field(h.g);
    // The bet goes in without its stake being moved, so the player's winnings afterwards are the
    // payout alone and the bookie ends at exactly its negative.
    h.records().add_record_first(bet{2, c.kind, c.stake});

    settle_bets(h.g, c.win, c.place, c.show);

    // A bet leaves the list whether it won or lost, but just a winner adds a won_bet.
    EXPECT_TRUE(h.records().all<bet>().empty());
    std::list<won_bet> expected_won;
    if (c.won_as) expected_won.push_back({2, *c.won_as, c.kind.argument});
    EXPECT_EQ(h.records().all<won_bet>(), expected_won);
    EXPECT_EQ(records::get_winnings(h.records(), 2), c.payout);
    EXPECT_EQ(h.records().first_record<records::bookie>()->amount, -c.payout);
  }
}

// Every stake already taken from the players, as placing the bets does.
void place(testing::headless_game& h, records::player_number player, bet_kind kind,
           records::dollars stake) {
  // Adding at the front keeps the newest bet first in the list, the order in which the won bets
  // are expected later.
  h.records().add_record_first(bet{player, kind, stake});
  records::add_to_winnings(h.records(), player, -stake);
  records::add_to_bookie(h.records(), stake);
}

// The stakes need no term of their own, since place has already moved them to the bookie. A bookie
// record must exist, as the first one is dereferenced.
records::dollars money_in_play(testing::headless_game& h) {
  records::dollars total = h.records().first_record<records::bookie>()->amount;
  for (const records::winnings& w : h.records().all<records::winnings>())
    total += w.amount;
  return total;
}

TEST(Payouts, SettlesEveryBetNewestFirstAndOnlyMovesMoney) {
  testing::headless_game h;
  h.records().add_record_first(records::bookie{0});
  testing::place_example_field(h.g);
  place(h, 1, bet_kind::w(3), 2);
  place(h, 2, bet_kind::q(13), 100);
  place(h, 1, bet_kind::s(2), 2);
  place(h, 3, bet_kind::p(1), 20);
  place(h, 2, bet_kind::w(5), 100);
  // Taken after the bets: 224 with the bookie against -4, -200 and -20 with the players, a sum of
  // 0.
  const records::dollars before = money_in_play(h);

  // With 3, 1, 4 home, w(3) returns 2 * 2 = 4, q(13) 100 * 5 = 500 and p(1) 20 * 5 = 100, while
  // s(2) and w(5) lose.
  settle_bets(h.g, 3, 1, 4);

  EXPECT_TRUE(h.records().all<bet>().empty());
  EXPECT_EQ(h.records().all<won_bet>(),
            (std::list<won_bet>{
                {3, odds_kind::place, 1}, {2, odds_kind::quinella, 13}, {1, odds_kind::win, 3}}));
  EXPECT_EQ(records::get_winnings(h.records(), 1), -4 + 4);
  EXPECT_EQ(records::get_winnings(h.records(), 2), -200 + 500);
  EXPECT_EQ(records::get_winnings(h.records(), 3), -20 + 100);
  // The house took 224 in stakes and paid out 604.
  EXPECT_EQ(h.records().first_record<records::bookie>()->amount, -380);
  EXPECT_EQ(money_in_play(h), before);
}

TEST(Payouts, BetPayoutTakesTheMoneyFromTheBookie) {
  testing::headless_game h;
  h.records().add_record_first(records::bookie{30});
  testing::place_example_field(h.g);
  // Quinella 24 stands at odds 6, so 10 returns 70 and the bookie goes from 30 to -40: its balance
  // may fall below zero.
  EXPECT_EQ(bet_payout(h.g, 24, odds_kind::quinella, 10), 70);
  EXPECT_EQ(h.records().first_record<records::bookie>()->amount, -40);
  // bet_payout charges the bookie and returns the amount, but does not credit a player.
  EXPECT_TRUE(h.records().all<records::winnings>().empty());
}

TEST(Payouts, SettlingWithoutBetsChangesNothing) {
  testing::headless_game h;
  // A balance other than zero makes a stray reset visible, and comparing the whole list below also
  // catches a second bookie record.
  h.records().add_record_first(records::bookie{12});
  testing::place_example_field(h.g);
  settle_bets(h.g, 3, 1, 4);
  EXPECT_TRUE(h.records().all<won_bet>().empty());
  EXPECT_TRUE(h.records().all<records::winnings>().empty());
  EXPECT_EQ(h.records().all<records::bookie>(), (std::list<records::bookie>{{12}}));
}

}  // namespace
}  // namespace hooves::settlement

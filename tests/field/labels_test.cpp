/*
 * Checks the texts shown for horses, odds, bet choices and quinella pairs, and the sum a ticket
 * pays, against one example field. The fixture lays that field out anew before each test, so the
 * expected strings depend on its posts, names and odds. Tests that need other odds swap a single
 * record through set_odds before they ask again.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "field/labels.h"
#include "field/odds.h"
#include "records/record_store.h"
#include "support/fixtures.h"
#include "support/headless_game.h"

namespace hooves::field {
namespace {

using records::horse_odds;
using records::odds_kind;

struct Labels : ::testing::Test {
  testing::headless_game h;
  void SetUp() override { testing::place_example_field(h.g); }
  // Removes the old record before adding the new one, so that two records for the same entry and
  // kind do not stand side by side. The entry must already have odds of that kind; if it has none,
  // ASSERT_TRUE returns from this helper only and the test goes on with the odds unchanged.
  void set_odds(records::entry_number entry, odds_kind kind, records::odds_value odds) {
    const auto old = h.records().first_record<horse_odds>(
        [=](const horse_odds& o) { return o.entry == entry && o.kind == kind; });
    ASSERT_TRUE(old);
    h.records().remove_record(*old);
    h.records().add_record(horse_odds{entry, kind, odds});
  }
};

TEST_F(Labels, HorseLabelsNameThePostAndTheStableHorse) {
  EXPECT_EQ(horse_label(h.g, 3), std::optional<std::string>("#3 Jitter Bug"));
  EXPECT_EQ(horse_label(h.g, 6), std::nullopt);
  using labelled = std::vector<std::pair<records::post_number, std::string>>;
  EXPECT_EQ(horse_label(h.g), (labelled{{1, "#1 Lover's Lane"},
                                        {2, "#2 Too Cool"},
                                        {3, "#3 Jitter Bug"},
                                        {4, "#4 For You Too"},
                                        {5, "#5 Hippie Chick"}}));
}

TEST_F(Labels, OddsLabelsAreEmptyForOddsOfZero) {
  EXPECT_EQ(odds_label(h.g, 1, 5), "5:1 #1 Lover's Lane");
  EXPECT_EQ(odds_label(h.g, 5, 12), "12:1 #5 Hippie Chick");
  EXPECT_EQ(odds_label(h.g, 3, 0), "");
}

TEST_F(Labels, BetChoiceLabelsOneLinePerPostOfTheKind) {
  struct choice_case {
    odds_kind kind;
    std::vector<std::string> lines;
  };
  // Odds of zero leave an empty line rather than no line, as for post 3 under show, so line i
  // still belongs to post i + 1. A kind outside the enum gives no lines.
  const choice_case cases[] = {
      {odds_kind::win,
       {"5:1 #1 Lover's Lane", "4:1 #2 Too Cool", "1:1 #3 Jitter Bug", "3:1 #4 For You Too",
        "3:1 #5 Hippie Chick"}},
      {odds_kind::place,
       {"4:1 #1 Lover's Lane", "3:1 #2 Too Cool", "1:1 #3 Jitter Bug", "2:1 #4 For You Too",
        "2:1 #5 Hippie Chick"}},
      {odds_kind::show,
       {"3:1 #1 Lover's Lane", "2:1 #2 Too Cool", "", "1:1 #4 For You Too", "1:1 #5 Hippie Chick"}},
      {static_cast<odds_kind>(7), {}},
  };
  for (const choice_case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    EXPECT_EQ(bet_choice_label(h.g, c.kind), c.lines);
  }
}

TEST_F(Labels, QuinellaLabelsLeaveOutPairsWithoutOdds) {
  const std::vector<std::string> all = quinella_label(h.g);
  ASSERT_EQ(all.size(), 10u);
  EXPECT_EQ(all.front(), "   12  12:1  ");
  EXPECT_EQ(all[1], "   13  4:1  ");
  EXPECT_EQ(all.back(), "   45  4:1  ");
  // The pairs run 12, 13, 14, 15, 23, 24, 25, 34, 35, 45. Without 24, which was at index 5, 25
  // moves up into its place and 23 stays at index 4.
  set_odds(24, odds_kind::quinella, 0);
  const std::vector<std::string> fewer = quinella_label(h.g);
  ASSERT_EQ(fewer.size(), 9u);
  EXPECT_EQ(fewer[4], "   23  3:1  ");
  EXPECT_EQ(fewer[5], "   25  6:1  ");
}

TEST_F(Labels, TicketPayoffIsTwiceTheOddsPlusOne) {
  set_odds(2, odds_kind::place, 30000);
  struct payoff_case {
    records::entry_number entry;
    odds_kind kind;
    records::dollars paid;
  };
  // Odds of 12:1 pay 2 * (12 + 1) = 26, but odds of zero pay nothing, not 2. The 30000 set above
  // gives 60002, more than a signed 16-bit number holds.
  const payoff_case cases[] = {
      {3, odds_kind::show, 0},                                      // the favourite's 0:1
      {3, odds_kind::win, 4},                                       // 1:1
      {1, odds_kind::win, 12},                                      // 5:1
      {12, odds_kind::quinella, 26}, {2, odds_kind::place, 60002},  // money does not wrap
      {9, odds_kind::win, 0},                                       // no such entry
  };
  for (const payoff_case& c : cases) {
    SCOPED_TRACE("entry " + std::to_string(c.entry) + " " + std::string(name_of(c.kind)));
    EXPECT_EQ(ticket_payoff(h.g, c.entry, c.kind), c.paid);
  }
}

}  // namespace
}  // namespace hooves::field

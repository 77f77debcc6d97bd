/*
 * Checks the bet kinds as values: how they compare, how they are written out, and which odds they
 * are paid at, with no odds for the two alternatives that are not bets.
 */
#include <gtest/gtest.h>

#include "records/bet_kind.h"

namespace hooves::records {
namespace {

// Both parts count: w(3) differs from p(3) by alternative and from w(4) by argument.
TEST(BetKind, EqualityByAlternativeAndArgument) {
  EXPECT_EQ(bet_kind::w(3), bet_kind::w(3));
  EXPECT_NE(bet_kind::w(3), bet_kind::p(3));
  EXPECT_NE(bet_kind::w(3), bet_kind::w(4));
  EXPECT_EQ(bet_kind::done_betting(), bet_kind::done_betting());
  EXPECT_NE(bet_kind::done_betting(), bet_kind::no_bet());
}

TEST(BetKind, WrittenForm) {
  const std::pair<bet_kind, const char*> cases[] = {
      {bet_kind::w(3), "w(3)"},       {bet_kind::p(1), "p(1)"},
      {bet_kind::s(5), "s(5)"},       {bet_kind::q(12), "q(12)"},
      {bet_kind::no_bet(), "no_bet"}, {bet_kind::done_betting(), "done_betting"},
  };
  for (const auto& [kind, text] : cases)
    EXPECT_EQ(written_form(kind), text);
}

TEST(BetKind, TheOddsEachKindIsPaidAt) {
  using a = bet_kind::alternative;
  const std::pair<a, std::optional<odds_kind>> cases[] = {
      {a::w, odds_kind::win},      {a::p, odds_kind::place},  {a::s, odds_kind::show},
      {a::q, odds_kind::quinella}, {a::no_bet, std::nullopt}, {a::done_betting, std::nullopt},
  };
  // The argument 0 is a filler for the failure message; the odds depend on the alternative alone.
  for (const auto& [alt, kind] : cases)
    EXPECT_EQ(odds_kind_of(alt), kind) << written_form({alt, 0});
}

}  // namespace
}  // namespace hooves::records

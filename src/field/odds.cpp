/*
 * Looks odds up by entry and kind together and works out a ticket's payoff from them.
 */
#include "field/odds.h"

#include "records/record_store.h"

namespace hooves::field {

using records::horse_odds;
using records::odds_kind;

namespace {
constexpr records::dollars ticket_price = 2;
}

std::optional<records::odds_value> odds_of(const game& g, records::entry_number entry,
                                           odds_kind kind) {
  const auto found = g.records.first_record<horse_odds>(
      [entry, kind](const horse_odds& o) { return o.entry == entry && o.kind == kind; });
  // Empty means no record, which differs from a record with odds 0; ticket_payoff pays 0 for both.
  if (!found) return std::nullopt;
  return found->odds;
}

records::dollars ticket_payoff(const game& g, records::entry_number entry, odds_kind kind) {
  const auto odds = odds_of(g, entry, kind);
  if (!odds || *odds <= 0) return 0;
  // At odds of 5 to 1 this is 2 * (5 + 1) = 12 dollars.
  return payout_at(ticket_price, *odds);
}

}  // namespace hooves::field

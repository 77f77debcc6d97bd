#pragma once

#include <optional>

#include "game/game.h"
#include "records/values.h"

namespace hooves::field {

// The odds of an entry, when the field has them.
std::optional<records::odds_value> odds_of(const game& g, records::entry_number entry,
                                           records::odds_kind kind);

// What a winning stake brings back at odds of N to 1: the stake and N times the stake.
constexpr records::dollars payout_at(records::dollars stake, records::dollars odds) {
  return stake * (odds + 1);
}

// What a $2 ticket pays: 0 for odds 0, otherwise its payout at the entry's odds.
records::dollars ticket_payoff(const game& g, records::entry_number entry, records::odds_kind kind);

}  // namespace hooves::field

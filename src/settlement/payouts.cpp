#include "settlement/payouts.h"

#include "field/odds.h"
#include "records/quinella.h"
#include "records/record_store.h"
#include "records/updates.h"

namespace hooves::settlement {

using records::bet_kind;
using records::entry_number;
using records::odds_kind;
using records::post_number;

namespace {

// The odds kind a bet won as, or nothing for a losing bet; the first rule that fits is taken.
std::optional<odds_kind> won_as(post_number win, post_number place, post_number show,
                                const bet_kind& kind) {
  using a = bet_kind::alternative;
  const entry_number n = kind.argument;
  switch (kind.alt) {
    case a::w:
      if (n == win) return odds_kind::win;
      break;
    case a::p:
      if (n == win || n == place) return odds_kind::place;
      break;
    case a::s:
      if (n == win || n == place || n == show) return odds_kind::show;
      break;
    case a::q:
      if (n == records::pair_of(win, place)) return odds_kind::quinella;
      break;
    case a::done_betting:
    case a::no_bet:
      break;
  }
  return std::nullopt;
}

}  // namespace

void settle_bets(game& g, post_number win, post_number place, post_number show) {
  // Settling removes the bet being visited, which the visit steps over safely.
  for (const records::bet& open : g.records.find_records<records::bet>()) {
    settle_bet(g, win, place, show, open.amount, open.kind, open.player);
  }
}

void settle_bet(game& g, post_number win, post_number place, post_number show,
                records::dollars stake, const bet_kind& kind, records::player_number player) {
  g.records.remove_record(records::bet{player, kind, stake});
  records::dollars payout = 0;
  if (const auto won = won_as(win, place, show, kind)) {
    g.records.add_record(records::won_bet{player, *won, kind.argument});
    payout = bet_payout(g, kind.argument, *won, stake);
    records::add_to_winnings(g.records, player, payout);
  }
  notify(g, {game_event::kind::bet_settled, player, kind, stake, payout});
}

records::dollars bet_payout(game& g, entry_number entry, odds_kind kind, records::dollars stake) {
  // Every entry of a drawn field has its odds; without them the stake alone goes back.
  const records::dollars payout =
      field::payout_at(stake, field::odds_of(g, entry, kind).value_or(0));
  records::add_to_bookie(g.records, -payout);
  return payout;
}

}  // namespace hooves::settlement

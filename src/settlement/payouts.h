#pragma once

#include "game/game.h"
#include "records/bet_kind.h"
#include "records/values.h"

namespace hooves::settlement {

// Settles every open bet against the first three finishers: winners are recorded as won bets
// and paid stake x (odds + 1) by the bookie, losers are dropped.
void settle_bets(game& g, records::post_number win, records::post_number place,
                 records::post_number show);
void settle_bet(game& g, records::post_number win, records::post_number place,
                records::post_number show, records::dollars stake, const records::bet_kind& kind,
                records::player_number player);
// Takes the payout of a winning bet from the bookie and yields it.
records::dollars bet_payout(game& g, records::entry_number entry, records::odds_kind kind,
                            records::dollars stake);

}  // namespace hooves::settlement

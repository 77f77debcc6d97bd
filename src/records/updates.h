#pragma once

#include "records/game_rules.h"
#include "records/record_store.h"

namespace hooves::records {

// The only ways the single-valued records change, so that each player keeps at most one
// balance and one betting unit, and the game one bookie and one current player.

// The player's balance changes by amount; the record ends up at the front of its list.
void add_to_winnings(record_store& store, player_number player, dollars amount);
// False, changing nothing, when there is no bookie record.
bool add_to_bookie(record_store& store, dollars amount);
void set_current_player(record_store& store, player_number player);
void set_bet_unit(record_store& store, player_number player, dollars unit);
// The player's betting unit, 2 without a record.
dollars get_bet_unit(const record_store& store, player_number player);
// The player's balance, 0 without a record.
dollars get_winnings(const record_store& store, player_number player);

}  // namespace hooves::records

/*
 * Changes and reads the records that hold one value per player or per game. A change takes the old
 * record out and adds a new one, and the two getters fall back to a default when no record exists.
 * Balances of players and bookie are changed separately, so moving money between them takes a call
 * for each.
 */
#include "records/updates.h"

namespace hooves::records {

void add_to_winnings(record_store& store, player_number player, dollars amount) {
  const auto of_player = [player](const winnings& w) { return w.player == player; };
  dollars balance = amount;
  // old is a copy, so its amount can still be read after the removal. A balance of 30 changed by
  // -50 becomes -20; without a record the amount itself is the balance.
  if (auto old = store.first_record<winnings>(of_player)) {
    store.remove_record(*old);
    balance = old->amount + amount;
  }
  store.add_record_first(winnings{player, balance});
}

bool add_to_bookie(record_store& store, dollars amount) {
  auto old = store.first_record<bookie>();
  if (!old) return false;
  store.remove_record(*old);
  store.add_record_first(bookie{old->amount + amount});
  return true;
}

void set_current_player(record_store& store, player_number player) {
  store.remove_every<current_player>();
  store.add_record(current_player{player});
}

void set_bet_unit(record_store& store, player_number player, dollars unit) {
  store.remove_every<player_bet_unit>(
      [player](const player_bet_unit& u) { return u.player == player; });
  store.add_record(player_bet_unit{player, unit});
}

dollars get_bet_unit(const record_store& store, player_number player) {
  auto unit = store.first_record<player_bet_unit>(
      [player](const player_bet_unit& u) { return u.player == player; });
  return unit ? unit->unit : default_bet_unit;
}

dollars get_winnings(const record_store& store, player_number player) {
  auto balance =
      store.first_record<winnings>([player](const winnings& w) { return w.player == player; });
  return balance ? balance->amount : 0;
}

}  // namespace hooves::records

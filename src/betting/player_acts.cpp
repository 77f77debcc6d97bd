/*
 * Changes a player's unit or empties the balance on leaving; both write the records before notify,
 * so listeners find them already changed.
 */
#include "betting/player_acts.h"

#include "records/game_rules.h"
#include "records/updates.h"

namespace hooves::betting {

void change_unit(game& g, records::player_number player, records::dollars unit) {
  records::set_bet_unit(g.records, player, unit);
  notify(g, {game_event::kind::unit_changed, player});
}

records::dollars leave_track(game& g, records::player_number player) {
  // Read first, since the listeners and the caller need the amount after it is gone.
  const records::dollars taken = records::get_winnings(g.records, player);
  records::add_to_winnings(g.records, player, -taken);
  records::set_bet_unit(g.records, player, records::default_bet_unit);
  notify(g, {game_event::kind::left_track, player, records::bet_kind::done_betting(), taken});
  return taken;
}

}  // namespace hooves::betting

#include "betting/place_bet.h"

#include "game/windows.h"
#include "game/write_value.h"
#include "platform/keyboard_input.h"
#include "records/record_store.h"
#include "records/updates.h"

namespace hooves::betting {

using records::bet_kind;
using records::player_number;

namespace {

// A new bet on a horse wipes the player's won marks on that post, whatever they were for; a
// new quinella wipes every quinella mark, so a grid cell never shows a mark and a bet at once.
void clear_won_marks(game& g, player_number player, const bet_kind& kind) {
  if (kind.alt == bet_kind::alternative::q) {
    g.records.remove_every<records::won_bet>([player](const records::won_bet& won) {
      return won.player == player && won.kind == records::odds_kind::quinella;
    });
    return;
  }
  const auto post = kind.argument;
  g.records.remove_every<records::won_bet>([player, post](const records::won_bet& won) {
    return won.player == player && won.entry == post;
  });
}

bool holds_bet(game& g, player_number player, const bet_kind& kind) {
  return g.records.exists<records::bet>(
      [player, &kind](const records::bet& b) { return b.player == player && b.kind == kind; });
}

// The house is credited first: when it cannot take the stake, the player keeps it.
bool book_stake(game& g, player_number player, const bet_kind& kind) {
  const records::dollars unit = records::get_bet_unit(g.records, player);
  if (!records::add_to_bookie(g.records, unit)) return false;
  records::add_to_winnings(g.records, player, -unit);
  g.records.add_record_first(records::bet{player, kind, unit});
  notify(g, {game_event::kind::bet_placed, player, kind, unit});
  return true;
}

void refuse(game& g, const bet_kind& kind) {
  g.io.screen.sound_beep();
  write_status(g, " Illegal bet ");
  write_value(g, kind);
  g.io.screen.write_text(" -- press Enter ");
  platform::wait_for_key_stroke(g.io);
  clear_status(g);
}

}  // namespace

booking book_bet(game& g, player_number player, const bet_kind& kind) {
  clear_won_marks(g, player, kind);
  if (holds_bet(g, player, kind)) return booking::held;
  return book_stake(g, player, kind) ? booking::booked : booking::no_house;
}

void place_bet(game& g, player_number player, const bet_kind& kind) {
  if (!kind.is_bet()) return;
  if (book_bet(g, player, kind) == booking::no_house) refuse(g, kind);
}

}  // namespace hooves::betting

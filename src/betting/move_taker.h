#pragma once

#include <array>
#include <vector>

#include "game/game.h"
#include "platform/move_inbox.h"
#include "platform/phase_watcher.h"
#include "platform/table_view.h"

namespace hooves::betting {

// The game's side of a table: applies the phones' moves on the game's thread between keys,
// while the main menu or a betting turn waits, and hands the pages a new view whenever the
// moves, the phase or a race's settlement changed it. It hears where the game waits and the
// game's moments first, and passes both on to those the game had.
class move_taker final : public platform::phase_watcher, public game_listener {
 public:
  move_taker(game& g, platform::move_inbox& inbox, platform::view_sink& views);

  // Becomes the game's phase watcher and listener, passing on to those it had.
  void take_over();
  // The key wait's hook: applies every move waiting. Only the main menu redraws what a move
  // changed; a betting turn's menus cover the panel, and the turn redraws the grid at its end.
  void apply_waiting();

  // Where the game waits, as the taker was last told.
  platform::game_phase phase() const { return now_; }

  void entered(platform::game_phase now, int player) override;
  void on_event(game& g, const game_event& event) override;

 private:
  void publish();
  void hear_first();

  game& game_;
  platform::move_inbox& inbox_;
  platform::view_sink& views_;
  platform::phase_watcher* next_phases_ = nullptr;
  game_listener* next_listener_ = nullptr;
  platform::game_phase now_ = platform::game_phase::elsewhere;
  std::array<std::vector<platform::settled_bet>, records::player_count> results_;
};

}  // namespace hooves::betting

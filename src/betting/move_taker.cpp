/*
 * Links the phones' moves to the game by standing first among its phase watchers and its
 * listeners, and passing each call on. take_over comes first; from then on moves waiting in the
 * inbox go through apply_move, and the views sent out carry the game's state with results_, the
 * bets settled since the last race began.
 */
#include "betting/move_taker.h"

#include "betting/table_moves.h"

namespace hooves::betting {

move_taker::move_taker(game& g, platform::move_inbox& inbox, platform::view_sink& views)
    : game_(g), inbox_(inbox), views_(views) {}

void move_taker::take_over() {
  next_phases_ = game_.phases;
  game_.phases = this;
  hear_first();
  publish();
}

void move_taker::hear_first() {
  // Without this test a second call would make the taker its own next listener, and on_event would
  // call itself without end.
  if (game_.listener == this) return;
  next_listener_ = game_.listener;
  game_.listener = this;
}

void move_taker::apply_waiting() {
  inbox_.apply_waiting(
      [this](const platform::table_move& move) {
        const platform::move_refusal why = apply_move(game_, move);
        if (why == platform::move_refusal::none && now_ == platform::game_phase::main_menu) {
          show_move(game_, move);
        }
        return why;
      },
      [this] { publish(); });
}

void move_taker::entered(platform::game_phase now, int player) {
  // A program may give the game its listener after the table; the first phase finds it.
  hear_first();
  // The table stops taking moves for the phase left before the moves it took are applied.
  if (next_phases_) next_phases_->entered(now, player);
  apply_waiting();
  // Set only now, so that moves applied above are still drawn when the phase left was the main
  // menu.
  now_ = now;
  publish();
}

void move_taker::on_event(game& g, const game_event& event) {
  switch (event.what) {
    case game_event::kind::race_started:
      for (auto& settled : results_)
        settled.clear();
      break;
    case game_event::kind::bet_settled:
      if (event.player >= 1 && event.player <= records::player_count) {
        results_.at(static_cast<std::size_t>(event.player - 1))
            .push_back({event.bet, event.amount, event.payout});
      }
      break;
    default:
      break;
  }
  if (next_listener_) next_listener_->on_event(g, event);
  if (event.what == game_event::kind::race_settled) publish();
}

void move_taker::publish() {
  platform::table_view view = table_view_of(game_);
  for (std::size_t i = 0; i < results_.size(); ++i)
    view.players.at(i).results = results_.at(i);
  views_.show_view(std::move(view));
}

}  // namespace hooves::betting

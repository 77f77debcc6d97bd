#include "web_program/browser_keeper.h"

#include <optional>

namespace hooves::web_program {

browser_keeper::browser_keeper(bool continued, store_function store)
    : keeper_(std::nullopt, continued, std::nullopt), store_(std::move(store)) {}

void browser_keeper::on_event(game& g, const game_event& event) {
  keeper_.on_event(g, event);
  // As in the save file: a settled bet or race waits for the next field, so that a game picked
  // up again never runs a settled race's field a second time.
  if (event.what == game_event::kind::bet_settled || event.what == game_event::kind::race_settled) {
    return;
  }
  store_(keeper_.save_bytes(g));
}

}  // namespace hooves::web_program

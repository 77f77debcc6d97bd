#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/events.h"
#include "saving/game_keeper.h"

namespace hooves::web_program {

// Keeps the save of a game in the page: at the moments the terminal's keeper would rewrite its
// save file, the saved game's bytes go to `store`, which puts them in the browser's storage.
class browser_keeper final : public game_listener {
 public:
  using store_function = std::function<void(std::string_view bytes)>;
  browser_keeper(bool continued, store_function store);

  void on_event(game& g, const game_event& event) override;
  saving::tally& tally() { return keeper_.tally(); }

 private:
  // Counts the tally; it has no file to write.
  saving::game_keeper keeper_;
  store_function store_;
};

}  // namespace hooves::web_program

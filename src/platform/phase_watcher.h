#pragma once

namespace hooves::platform {

// Where the game waits for its players' keys, for a front end that lets several players'
// keyboards in by turns.
enum class game_phase {
  elsewhere,  // a view, the help, the quit question
  main_menu,  // the main menu waits for a pick
  turn,       // a player's betting turn is open
  race,       // Run Race, until the next main menu
};

// Told by the game whenever it moves from one phase to another; a plain game has none.
class phase_watcher {
 public:
  virtual ~phase_watcher() = default;
  // The player is whose betting turn it is in game_phase::turn, and 0 otherwise.
  virtual void entered(game_phase now, int player) = 0;
};

}  // namespace hooves::platform

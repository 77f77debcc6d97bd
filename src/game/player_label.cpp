/*
 * Gives a player's display name; a number out of range skips the array, so 0 reads "Player 0".
 */
#include <string>

#include "game/game.h"

namespace hooves {

std::string player_label(const game& g, records::player_number player) {
  if (player >= 1 && player <= records::player_count) {
    const std::string& name = g.player_names[static_cast<std::size_t>(player - 1)];
    if (!name.empty()) return name;
  }
  return "Player " + std::to_string(player);
}

}  // namespace hooves

#pragma once

#include "game/game.h"
#include "menu/key.h"

namespace hooves::shell {

// What one pass of the main loop came to: the quit confirmed, the item carried out (the menu's
// items counted from 1, in menu order), or the quit declined.
enum class main_outcome {
  quit = 0,
  run_race = 1,
  player_1,
  player_2,
  player_3,
  player_4,
  player_5,
  gap_1,
  gap_2,
  bet_amounts,
  bet_grid,
  winnings,
  odds,
  paddock,
  declined_to_quit,
};

main_outcome main_menu(game& g);
// Carries out one command; false when the player declined to quit.
bool main_command(game& g, int item, const menu::key& ended_by);

}  // namespace hooves::shell

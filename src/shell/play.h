#pragma once

#include <optional>
#include <span>
#include <string>

#include "game/game.h"
#include "saving/saved_game_json.h"

namespace hooves::shell {

// The whole of a new game: lays out the screen, welcomes the players, runs the main menu until
// quitting is confirmed, and leaves a blank screen.
void play_new_game(game& g);

// The whole of a game picked up again: its records are in place, read back from a save. After
// the welcome the main menu comes back on the item it remembered, with the paddock and the bet
// grid; a game saved with its race under way first runs that race again.
void play_saved_game(game& g, bool race_under_way = false);

// Gives the players their names; an empty one, or one past the last given, reads "Player N".
void name_players(game& g, std::span<const std::string> names);

// One whole game, as every program plays it: a new one, or `saved` picked up again with its
// records, names and tally put in place first.
void play(game& g, std::optional<saving::saved_game> saved);

}  // namespace hooves::shell

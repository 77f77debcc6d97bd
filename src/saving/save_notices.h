#pragma once

#include <filesystem>
#include <string>

namespace hooves::saving {

// What the program says, on the normal terminal and never on the game's screen, of the saved
// games a player can pick up from the command line: the save (hooves --continue) and the
// earlier game a new one set aside (hooves --continue-previous). Each is whole lines, or empty
// when there is nothing to say. A save is said to wait only when it would be picked up
// (`load_saved_file`); one that would be refused is said to be, with the reason.

// Before a new game's screen opens: the save in the folder, which the new game will set aside
// when it first saves.
std::string waiting_save_notice(const std::filesystem::path& folder);

// After a new game's screen closed, when a save was there at its start: it is there still, or
// the new game set it aside when it saved.
std::string after_new_game_notice(const std::filesystem::path& folder, bool set_aside);

// For --continue when there is no save, and for --continue-previous when there is no earlier
// game: says so, and names the other one when it is there.
std::string no_save_notice(const std::filesystem::path& folder);
std::string no_previous_notice(const std::filesystem::path& folder);

}  // namespace hooves::saving

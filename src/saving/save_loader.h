#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/services.h"
#include "records/result.h"
#include "saving/game_keeper.h"
#include "saving/results_log.h"
#include "saving/save_slot.h"
#include "saving/saved_game_json.h"

namespace hooves::saving {

// The one way a saved game is picked up, on the terminal, at a table and in the page, and the
// one test of whether a save waiting can be: its bytes decoded and checked, then its random
// state taken up by the random source, so that the game draws on as it would have. A failure
// says what is wrong with the save, as "is not readable JSON", and leaves the source as it was.
result<saved_game> load_saved_game(std::string_view bytes, platform::random_source& random);

// The same for a save kept in a file. A failure is a whole clause: "it is a symbolic link" for
// a file that cannot be read, "the file is not readable JSON" for one that holds no game.
result<saved_game> load_saved_file(const std::filesystem::path& file,
                                   platform::random_source& random);

// The keeper of the game a program is about to play, new or picked up from `continued`: what a
// picked-up game's keeper takes over from its save is handed to it here.
game_keeper keeper_for(save_slot& slot, const std::optional<saved_game>& continued,
                       std::optional<results_log> log,
                       std::optional<slot_fault> at_start = std::nullopt);

}  // namespace hooves::saving

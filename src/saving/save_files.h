#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "saving/result.h"

namespace hooves::saving {

// Where the game keeps its save: $XDG_STATE_HOME/hooves, or ~/.local/state/hooves; a failure
// when neither variable gives an absolute folder.
result<std::filesystem::path> save_folder();

inline constexpr std::string_view save_file_name = "saved-game.json";
inline constexpr std::string_view previous_save_name = "saved-game.previous.json";

// Replaces the file with the bytes so that a crash at any instant leaves either the old file
// or the new one: a temporary file in the same folder, written and synced, renamed over the
// file, then the folder synced. The file gets mode 0600; missing folders are made with 0700.
result<done> replace_file(const std::filesystem::path& file, std::string_view bytes);

// The whole file, up to a limit.
result<std::string> read_file(const std::filesystem::path& file, std::size_t limit);

// Renames a file over another, then syncs the folder.
result<done> move_file(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace hooves::saving

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hooves::saving {

// Where the game keeps its save: $XDG_STATE_HOME/hooves, or ~/.local/state/hooves. Empty, with
// the reason in fault, when neither variable gives an absolute folder.
std::optional<std::filesystem::path> save_folder(std::string& fault);

inline constexpr std::string_view save_file_name = "saved-game.json";
inline constexpr std::string_view previous_save_name = "saved-game.previous.json";

// Replaces the file with the bytes so that a crash at any instant leaves either the old file
// or the new one: a temporary file in the same folder, written and synced, renamed over the
// file, then the folder synced. The file gets mode 0600; missing folders are made with 0700.
// Empty on success, else what failed.
std::string replace_file(const std::filesystem::path& file, std::string_view bytes);

// The whole file, up to a limit; empty with the reason in fault when it cannot be read.
std::optional<std::string> read_file(const std::filesystem::path& file, std::size_t limit,
                                     std::string& fault);

// Renames a file over another, then syncs the folder; empty on success, else what failed.
std::string move_file(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace hooves::saving

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "records/result.h"
#include "saving/save_slot.h"

namespace hooves::saving {

// Where the game keeps its save: $XDG_STATE_HOME/hooves, or ~/.local/state/hooves; a failure
// when neither variable gives an absolute folder.
result<std::filesystem::path> save_folder();

inline constexpr std::string_view save_file_name = "saved-game.json";
inline constexpr std::string_view previous_save_name = "saved-game.previous.json";
// Held locked by the game that plays on the save, for as long as it plays.
inline constexpr std::string_view lock_file_name = "saved-game.lock";

// The trouble that a failed call's errno means for a save.
save_trouble trouble_of(int error);

// Makes the folder and any missing parents, each private to the user.
slot_result<done> make_folders(const std::filesystem::path& folder);

// Replaces the file with the bytes so that a crash at any instant leaves either the old file
// or the new one: a temporary file in the same folder, written and synced, renamed over the
// file, then the folder synced. The file gets mode 0600; missing folders are made with 0700.
slot_result<done> replace_file(const std::filesystem::path& file, std::string_view bytes);

// The start of the names of replace_file's temporary files for the file.
std::string temporary_prefix(const std::filesystem::path& file);

// Renames the file within its folder, then syncs the folder, so that the move outlasts a crash.
slot_result<done> move_file(const std::filesystem::path& from, const std::filesystem::path& to);

// The errno that a write the file took only part of stands for: the file-size limit when the
// file has reached it, else a full disk (a short write sets none).
int short_write_error(int fd);

// The whole file, refused as far too large to be a saved game when it is larger than the
// limit: never a part of it. Only a regular file is read: anything else (a folder, a device, a
// FIFO, a symbolic link) is refused without waiting on it.
result<std::string> read_file(const std::filesystem::path& file, std::size_t limit);

}  // namespace hooves::saving

#include "program/prepared_game.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "command_line/help.h"
#include "saving/file_slot.h"
#include "saving/player_names.h"
#include "saving/save_files.h"
#include "saving/save_loader.h"
#include "saving/save_notices.h"

namespace hooves::program {

namespace {

// The slot of the player's save folder, or one that says why there is none; false when
// another game plays on the save.
bool open_slot(prepared_game& ready, saving::file_slot*& folder_slot) {
  const auto folder = saving::save_folder();
  if (!folder) {
    ready.trouble = saving::slot_fault{saving::save_trouble::no_folder, folder.error()};
    ready.slot = std::make_unique<saving::unusable_slot>(*ready.trouble);
    return true;
  }
  saving::file_slot::opening opened = saving::file_slot::open(*folder);
  if (!opened.slot) {
    std::cerr << "hooves: cannot start: " << opened.refusal << '\n';
    return false;
  }
  ready.trouble = opened.slot->trouble();
  ready.save_folder = *folder;
  auto slot = std::make_unique<saving::file_slot>(std::move(*opened.slot));
  folder_slot = slot.get();
  ready.slot = std::move(slot);
  return true;
}

// The earlier game set aside becomes the save, and the save, if any, the earlier game: both
// stay within reach, and the game picked up is saved where --continue looks. The folder's
// lock is held, so no other game saves meanwhile.
std::string take_back_previous(const std::filesystem::path& save,
                               const std::filesystem::path& previous) {
  std::error_code error;
  const bool save_there = std::filesystem::exists(save, error);
  const int moved =
      save_there ? ::renameat2(AT_FDCWD, previous.c_str(), AT_FDCWD, save.c_str(), RENAME_EXCHANGE)
                 : ::rename(previous.c_str(), save.c_str());
  return moved == 0 ? "" : std::strerror(errno);
}

bool missing(const std::filesystem::path& file) {
  std::error_code error;
  return !std::filesystem::exists(file, error) && !error;
}

// Nothing at all under the name: a link or a FIFO there is a save to refuse with its reason.
bool no_save_at(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::symlink_status(file, error).type() ==
         std::filesystem::file_type::not_found;
}

// The save or the earlier game, read and checked; a message and the exit status when it fails.
std::optional<int> pick_up(const command_line::reading& line, prepared_game& ready,
                           saving::file_slot& folder_slot) {
  const std::filesystem::path folder = *ready.save_folder;
  const std::filesystem::path from =
      line.previous ? folder / saving::previous_save_name : folder_slot.file();
  if (no_save_at(from)) {
    std::cerr << (line.previous ? saving::no_previous_notice(folder)
                                : saving::no_save_notice(folder));
    return command_line::cannot_start;
  }
  const std::string file = from.string();
  auto loaded = saving::load_saved_file(from, ready.random);
  if (!loaded) {
    std::cerr << "hooves: cannot continue from " << file << ": " << loaded.error() << '\n';
    return command_line::cannot_start;
  }
  if (line.previous) {
    if (const std::string swapped = take_back_previous(folder_slot.file(), from);
        !swapped.empty()) {
      std::cerr << "hooves: cannot continue from " << file << ": " << swapped << '\n';
      return command_line::cannot_start;
    }
  }
  ready.continued = std::move(*loaded);
  ready.names = ready.continued->names;
  return std::nullopt;
}

// The log to append to: the one named, or the one a continued game wrote, which must be there.
std::optional<int> open_log(const command_line::reading& line, prepared_game& ready,
                            const saving::file_slot* folder_slot) {
  if (line.no_log) return std::nullopt;
  if (!line.log_file) {
    if (!ready.continued || ready.continued->log_file.empty()) return std::nullopt;
    const std::string& kept = ready.continued->log_file;
    auto log = saving::results_log::open_existing(kept);
    if (!log) {
      std::cerr << "hooves: cannot open the results log " << kept
                << " that the saved game writes to: " << log.error()
                << "\nhooves: --log FILE logs elsewhere, --no-log not at all\n";
      return command_line::cannot_start;
    }
    ready.log = std::move(*log);
    return std::nullopt;
  }
  if (folder_slot && folder_slot->holds(*line.log_file)) {
    std::cerr << "hooves: --log: " << *line.log_file
              << " is a file of the saved game; the log needs a file of its own\n";
    return command_line::bad_arguments;
  }
  if (missing(*line.log_file)) ready.new_log = *line.log_file;
  auto log = saving::results_log::open(*line.log_file);
  if (!log) {
    std::cerr << "hooves: cannot open the results log " << *line.log_file << ": " << log.error()
              << '\n';
    return command_line::cannot_start;
  }
  ready.log = std::move(*log);
  return std::nullopt;
}

}  // namespace

std::optional<int> prepare(const command_line::reading& line, prepared_game& ready) {
  if (line.players) {
    auto named = saving::parse_player_names(*line.players);
    if (!named) {
      std::cerr << "hooves: --players: " << named.error() << '\n' << command_line::usage() << '\n';
      return command_line::bad_arguments;
    }
    ready.names = std::move(*named);
  }
  if (line.host) {
    const result<host::listen_address> listening =
        line.listen ? host::read_listen_address(*line.listen) : host::listen_address{};
    if (!listening) {
      std::cerr << "hooves: --listen: " << listening.error() << '\n'
                << command_line::usage() << '\n';
      return command_line::bad_arguments;
    }
    ready.hosting = *listening;
    // The command line has checked the seconds already.
    if (line.seat_hold) {
      ready.seat_hold = std::chrono::seconds(*command_line::seat_hold_seconds(*line.seat_hold));
    }
  }
  saving::file_slot* folder_slot = nullptr;
  if (!open_slot(ready, folder_slot)) return command_line::cannot_start;
  if (line.continued || line.previous) {
    if (!folder_slot) {
      std::cerr << "hooves: cannot continue: " << ready.trouble->error << '\n';
      return command_line::cannot_start;
    }
    if (const auto refused = pick_up(line, ready, *folder_slot)) return refused;
  } else if (folder_slot) {
    // A save that cannot be read is no save waiting.
    if (auto waiting = folder_slot->read()) ready.waiting_save = std::move(*waiting);
  }
  return open_log(line, ready, folder_slot);
}

}  // namespace hooves::program

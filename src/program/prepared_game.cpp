#include "program/prepared_game.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "command_line/help.h"
#include "saving/file_slot.h"
#include "saving/player_names.h"
#include "saving/save_files.h"

namespace hooves::program {

namespace {

// The slot of the player's save folder, or one that says why there is none; false when
// another game plays on the save.
bool open_slot(prepared_game& ready, saving::file_slot*& folder_slot) {
  const auto folder = saving::save_folder();
  if (!folder) {
    ready.trouble = {saving::save_trouble::no_folder, folder.error()};
    ready.slot = std::make_unique<saving::unusable_slot>(ready.trouble);
    return true;
  }
  saving::file_slot::opening opened = saving::file_slot::open(*folder);
  if (!opened.slot) {
    std::cerr << "hooves: cannot start: " << opened.refusal << '\n';
    return false;
  }
  ready.trouble = opened.slot->trouble();
  auto slot = std::make_unique<saving::file_slot>(std::move(*opened.slot));
  folder_slot = slot.get();
  ready.slot = std::move(slot);
  return true;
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
  saving::file_slot* folder_slot = nullptr;
  if (!open_slot(ready, folder_slot)) return command_line::cannot_start;
  if (line.continued) {
    if (!folder_slot) {
      std::cerr << "hooves: cannot continue: " << ready.trouble.detail << '\n';
      return command_line::cannot_start;
    }
    const std::string file = folder_slot->file().string();
    saving::slot_fault unread;
    const auto bytes = folder_slot->read(unread);
    if (!bytes) {
      std::cerr << "hooves: cannot continue from " << file << ": "
                << (unread ? unread.detail : std::strerror(ENOENT)) << '\n';
      return command_line::cannot_start;
    }
    auto loaded = saving::decode_saved_game(*bytes);
    if (loaded && !loaded->decider.random_state.empty() &&
        !ready.random.restore(loaded->decider.random_state)) {
      loaded = saving::failure{"holds a random state the game cannot take up"};
    }
    if (!loaded) {
      std::cerr << "hooves: cannot continue from " << file << ": the file " << loaded.error()
                << '\n';
      return command_line::cannot_start;
    }
    ready.continued = std::move(*loaded);
    ready.names = ready.continued->names;
  }
  if (line.log_file) {
    if (folder_slot && folder_slot->holds(*line.log_file)) {
      std::cerr << "hooves: --log: " << *line.log_file
                << " is a file of the saved game; the log needs a file of its own\n";
      return command_line::bad_arguments;
    }
    auto log = saving::results_log::open(*line.log_file);
    if (!log) {
      std::cerr << "hooves: cannot open the results log " << *line.log_file << ": " << log.error()
                << '\n';
      return command_line::cannot_start;
    }
    ready.log = std::move(*log);
  }
  return std::nullopt;
}

}  // namespace hooves::program

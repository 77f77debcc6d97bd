#include "program/prepared_game.h"

#include <iostream>

#include "command_line/help.h"
#include "saving/player_names.h"
#include "saving/save_files.h"

namespace hooves::program {

std::optional<int> prepare(const command_line::reading& line, prepared_game& ready) {
  if (line.players) {
    auto named = saving::parse_player_names(*line.players);
    if (!named) {
      std::cerr << "hooves: --players: " << named.error() << '\n' << command_line::usage() << '\n';
      return command_line::bad_arguments;
    }
    ready.names = std::move(*named);
  }
  const auto folder = saving::save_folder();
  if (folder) ready.save_file = *folder / saving::save_file_name;
  if (line.continued) {
    if (!folder) {
      std::cerr << "hooves: cannot continue: " << folder.error() << '\n';
      return command_line::cannot_start;
    }
    const std::string file = ready.save_file->string();
    const auto bytes = saving::read_file(*ready.save_file, saving::largest_save);
    if (!bytes) {
      std::cerr << "hooves: cannot continue from " << file << ": " << bytes.error() << '\n';
      return command_line::cannot_start;
    }
    auto loaded = saving::decode_saved_game(*bytes);
    if (!loaded) {
      std::cerr << "hooves: cannot continue from " << file << ": the file " << loaded.error()
                << '\n';
      return command_line::cannot_start;
    }
    ready.continued = std::move(*loaded);
    ready.names = ready.continued->names;
  }
  if (line.log_file) {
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

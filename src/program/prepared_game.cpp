#include "program/prepared_game.h"

#include <iostream>

#include "command_line/help.h"
#include "saving/player_names.h"
#include "saving/save_files.h"

namespace hooves::program {

std::optional<int> prepare(const command_line::reading& line, prepared_game& ready) {
  if (line.players) {
    saving::naming named = saving::parse_player_names(*line.players);
    if (!named.fault.empty()) {
      std::cerr << "hooves: --players: " << named.fault << '\n' << command_line::usage() << '\n';
      return command_line::bad_arguments;
    }
    ready.names = std::move(named.names);
  }
  std::string fault;
  if (const auto folder = saving::save_folder(fault)) {
    ready.save_file = *folder / saving::save_file_name;
  }
  if (line.continued) {
    if (!ready.save_file) {
      std::cerr << "hooves: cannot continue: " << fault << '\n';
      return command_line::cannot_start;
    }
    const std::string file = ready.save_file->string();
    const auto bytes = saving::read_file(*ready.save_file, saving::largest_save, fault);
    if (!bytes) {
      std::cerr << "hooves: cannot continue from " << file << ": " << fault << '\n';
      return command_line::cannot_start;
    }
    saving::loading loaded = saving::decode_saved_game(*bytes);
    if (!loaded.game) {
      std::cerr << "hooves: cannot continue from " << file << ": the file " << loaded.fault << '\n';
      return command_line::cannot_start;
    }
    ready.continued = std::move(loaded.game);
    ready.names = ready.continued->names;
  }
  if (line.log_file) {
    ready.log = saving::results_log::open(*line.log_file, fault);
    if (!ready.log) {
      std::cerr << "hooves: cannot open the results log " << *line.log_file << ": " << fault
                << '\n';
      return command_line::cannot_start;
    }
  }
  return std::nullopt;
}

}  // namespace hooves::program

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "command_line/options.h"
#include "saving/results_log.h"
#include "saving/saved_game_json.h"

namespace hooves::program {

// What a game needs from outside before the terminal is touched.
struct prepared_game {
  std::optional<std::filesystem::path> save_file;
  std::optional<saving::saved_game> continued;
  std::optional<saving::results_log> log;
  std::vector<std::string> names;
};

// Reads the players' names, the save to continue and the log to append to; when one fails it
// says so on stderr and gives the exit status.
std::optional<int> prepare(const command_line::reading& line, prepared_game& ready);

}  // namespace hooves::program

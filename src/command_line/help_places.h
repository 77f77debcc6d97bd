#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace hooves::command_line {

// The folders the help text is looked for in, in order: the current folder, the program's
// folder, the data folder beside the program's folder and the one the game was installed to.
std::vector<std::filesystem::path> help_folders();

// The same places as --help lists them, one numbered line each.
std::string help_places();

}  // namespace hooves::command_line

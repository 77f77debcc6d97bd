/*
 * Finds the folders to search for the help text and words the same list for --help. The order is
 * written out in both functions, so a change to one needs the same change in the other.
 */
#include "command_line/help_places.h"

#include <system_error>

namespace hooves::command_line {

std::vector<std::filesystem::path> help_folders() {
  std::vector<std::filesystem::path> folders{"."};
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  // Without a readable link only the current and the installed folder remain. A program at
  // /opt/x/bin/hooves adds /opt/x/bin, then the relative data folder under /opt/x.
  if (!error) {
    folders.push_back(program.parent_path());
    // An installed program finds its data beside its bin folder, wherever the prefix is.
    folders.push_back(program.parent_path().parent_path() / HOOVES_RELATIVE_DATA_DIR);
  }
  folders.emplace_back(HOOVES_DATA_DIR);
  return folders;
}

std::string help_places() {
  return std::string(
             "  1. the current folder\n"
             "  2. the program's folder\n"
             "  3. the data folder beside the program's folder (../") +
         HOOVES_RELATIVE_DATA_DIR +
         ")\n"
         "  4. the data folder the game was installed to (" +
         HOOVES_DATA_DIR + ")\n";
}

}  // namespace hooves::command_line

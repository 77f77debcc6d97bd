// The usage line and --help drawn from the table of options, and the places of the help text.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "command_line/help.h"
#include "command_line/help_places.h"

namespace hooves::command_line {
namespace {

TEST(Help, TheUsageLineNamesEveryOptionOfTheTable) {
  EXPECT_EQ(usage(),
            "usage: hooves [--continue] [--players NAMES] [--log FILE] | --help | --version");
}

TEST(Help, EachOptionOnItsLinesWithItsHelpInOneColumn) {
  const std::string text = help_text();
  EXPECT_EQ(text.rfind(usage() + "\n\n", 0), 0u) << text;
  const std::string options_section =
      "Options:\n"
      "  --continue       pick the saved game up where it was left\n"
      "  --players NAMES  the players' names in the menus, the panels, the standings and\n"
      "                   the log: one to five, comma-separated, each 1 to 8 characters\n"
      "                   the PC character set has, e.g. --players Anna,Bo,Cy\n"
      "  --log FILE       append one JSON line to FILE for every race settled\n\n"
      "The game is saved";
  EXPECT_NE(text.find(options_section), std::string::npos) << text;
  EXPECT_NE(text.find("in this order:\n" + help_places() +
                      "\nExit status: 0 when the game ends, "
                      "1 when it cannot run on this terminal or cannot use\nits save or log "
                      "file, 2 for bad arguments, 70 when it stopped on an internal fault.\n"),
            std::string::npos)
      << text;
}

TEST(HelpPlaces, TheFoldersInTheOrderTheHelpNamesThem) {
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
  const std::vector<std::filesystem::path> expected{
      ".", program.parent_path(), program.parent_path().parent_path() / HOOVES_RELATIVE_DATA_DIR,
      HOOVES_DATA_DIR};
  EXPECT_EQ(help_folders(), expected);
  const std::string places = help_places();
  EXPECT_NE(places.find("  3. the data folder beside the program's folder (../" +
                        std::string(HOOVES_RELATIVE_DATA_DIR) + ")\n"),
            std::string::npos)
      << places;
  EXPECT_NE(places.find(std::string("  4. the data folder the game was installed to (") +
                        HOOVES_DATA_DIR + ")\n"),
            std::string::npos)
      << places;
}

}  // namespace
}  // namespace hooves::command_line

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
  // Compared whole, so an option added to the table has to be added here. The second line is
  // indented 14 columns, the width of the usage label and the program name.
  EXPECT_EQ(usage(),
            "usage: hooves [--continue] [--continue-previous] [--players NAMES] [--log FILE]\n"
            "              [--no-log] [--host] [--listen ADDRESS:PORT] [--seat-hold SECONDS]\n"
            "       hooves --help | -h | --version");
}

TEST(Help, EachOptionOnItsLinesWithItsHelpInOneColumn) {
  const std::string text = help_text();
  // rfind from position 0 matches at the very start or not at all, so this checks that the help
  // opens with the usage line.
  EXPECT_EQ(text.rfind(usage() + "\n\n", 0), 0u) << text;
  // Help starts at column 23: two blanks, the 19 characters of --continue-previous, two blanks.
  // --listen ADDRESS:PORT has 21, which leaves no gap, so its help begins on the next line. The
  // text runs on into the next paragraph to show that nothing follows the last option.
  const std::string options_section =
      "Options:\n"
      "  --continue           pick the saved game up where it was left\n"
      "  --continue-previous  pick up the earlier game that a new game set aside\n"
      "  --players NAMES      the players' names in the menus, the panels, the\n"
      "                       standings and the log: one to five, comma-separated,\n"
      "                       each 1 to 8 characters the PC character set has, no\n"
      "                       two alike, e.g. --players Anna,Bo,Cy\n"
      "  --log FILE           append to FILE a JSON line for every race settled,\n"
      "                       every Leave Track and every change of betting unit;\n"
      "                       a continued game goes on with the log it had\n"
      "  --no-log             keep no log, also for a continued game that had one\n"
      "  --host               play at a table: the game is served on the local network\n"
      "                       too, each player bets from a phone and a shared screen\n"
      "                       shows the race\n"
      "  --listen ADDRESS:PORT\n"
      "                       where --host listens (default every address, port 8040)\n"
      "  --seat-hold SECONDS  how long --host keeps an away phone's seat for it\n"
      "                       alone before whoever gives its name may take it\n"
      "                       (default 120, at most 3600)\n\n"
      "The game is saved";
  EXPECT_NE(text.find(options_section), std::string::npos) << text;
  // The list of places depends on the build, so it is taken from help_places and not written out.
  EXPECT_NE(text.find("in this order:\n" + help_places() +
                      "\nExit status: 0 when the game ends; "
                      "1 when it cannot run on this terminal or\ncannot use its save or log "
                      "file; 2 for bad arguments; 70 when it stopped on an\ninternal fault.\n"),
            std::string::npos)
      << text;
}

TEST(Help, EveryLineKeepsWithinEightyColumns) {
  for (const std::string& text : {usage(), help_text()}) {
    std::size_t start = 0;
    while (start < text.size()) {
      // Without a last newline find gives npos, which min turns into the end of the text.
      const std::size_t end = std::min(text.find('\n', start), text.size());
      // Counts bytes, 79 at most. The line for the installed data folder has 49 around the path,
      // so a path longer than 30 bytes would fail here.
      EXPECT_LT(end - start, 80u) << text.substr(start, end - start);
      start = end + 1;
    }
  }
}

TEST(HelpPlaces, TheFoldersInTheOrderTheHelpNamesThem) {
  // The link names the running binary, here the test program, so the expected folders are built
  // from wherever that stands. It needs a mounted /proc.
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

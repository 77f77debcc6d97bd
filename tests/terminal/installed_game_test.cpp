// The game as a packager installs it: into a prefix of its own, started from a folder without
// the help text, it still finds its help.

#include <gtest/gtest.h>

#include <filesystem>

#include "program_pane.h"

namespace hooves::terminal_testing {
namespace {

TEST(InstalledGame, FindsItsHelpAndManualPageUnderTheInstallPrefix) {
  if (!tmux_pane::available()) GTEST_SKIP() << "tmux is not installed";
  scratch_folder prefix;
  const program_result installed =
      run_program({HOOVES_CMAKE, "--install", HOOVES_BUILD_DIR, "--prefix", prefix.path()},
                  clean_environment(), "/dev/null", std::chrono::seconds(60));
  ASSERT_TRUE(installed.exited && installed.exit_status == 0) << installed.out << installed.err;
  // A plain install keeps the usual layout; Debian's games layout is the package's alone.
  for (const char* file : {"share/hooves/QUIRTEL.HLP", "share/man/man6/hooves.6",
                           "share/applications/org.example.hooves.desktop",
                           "share/metainfo/org.example.hooves.metainfo.xml",
                           "share/icons/hicolor/scalable/apps/org.example.hooves.svg"})
    EXPECT_TRUE(prefix.exists(file)) << file;
  for (const char* file : {"bin/QUIRTEL.HLP", "games/hooves", "share/games/hooves/QUIRTEL.HLP",
                           "share/doc/hooves/changelog.Debian.gz"})
    EXPECT_FALSE(prefix.exists(file)) << file;
  ASSERT_TRUE(prefix.exists("bin/hooves"));

  program_pane game(prefix.file("bin/hooves"), {});
  tmux_pane& pane = game.pane();
  ASSERT_TRUE(pane.wait_for_text("-- press Enter")) << pane.dump();
  EXPECT_FALSE(std::filesystem::exists(game.folder().file("QUIRTEL.HLP")));
  pane.keys({"Enter"});
  ASSERT_TRUE(pane.wait_for_text("F1=Help")) << pane.dump();
  pane.keys({"F1"});
  ASSERT_TRUE(pane.wait_for_text("Race Track Help File")) << pane.dump();
  ASSERT_TRUE(pane.wait_for_text("HOOVES AND FORTUNE")) << pane.dump();
  pane.keys({"Escape"});
  ASSERT_TRUE(pane.wait_for_text("F1=Help")) << pane.dump();
  pane.keys({"Escape"});
  ASSERT_TRUE(pane.wait_for_text("Do you want to quit?")) << pane.dump();
  pane.keys({"y"});
  EXPECT_EQ(game.wait_for_exit(), 0);
}

}  // namespace
}  // namespace hooves::terminal_testing

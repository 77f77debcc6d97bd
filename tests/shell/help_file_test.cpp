/*
 * Checks the help text in the data folder itself: its lines must fit the viewer, and the viewer
 * must draw its first page unchanged. help_lines splits the file without the viewer's own code, so
 * the second test compares two independent readings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/disk_file_reader.h"
#include "platform/pc_keys.h"
#include "platform/platform_error.h"
#include "shell/main_menu.h"
#include "shell/show_help.h"
#include "shell_screen.h"

namespace hooves::shell {
namespace {

using namespace platform::pc_keys;

using testing::line;

// An unreadable file gives no lines, which the size assertion in both tests turns into a failure.
std::vector<std::string> help_lines() {
  const auto text = platform::read_text_file_at(std::filesystem::path(HOOVES_DATA_DIR) /
                                                std::string(help_file_name));
  std::vector<std::string> lines;
  if (!text) return lines;
  std::string current;
  for (char c : *text) {
    if (c == '\n') {
      lines.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  // Text after the last newline still counts as a line, while a final newline adds no empty one.
  if (!current.empty()) lines.push_back(current);
  return lines;
}

TEST(HelpFile, IsPlainTextThatFitsTheViewer) {
  const auto lines = help_lines();
  ASSERT_GT(lines.size(), 13u) << "the help text is there and fills more than one page";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(lines[i].size(), 38u) << "line " << i + 1 << ": " << lines[i];
    // Lines are split at the newline alone, so a carriage return stays in the line and fails here,
    // as does a tab.
    for (char c : lines[i])
      EXPECT_TRUE(c >= ' ' && c <= '~') << "line " << i + 1 << " has a byte " << int{c};
  }
}

TEST(HelpFile, TheViewerShowsItFromTheTop) {
  const auto lines = help_lines();
  ASSERT_GT(lines.size(), 13u);
  testing::between_races b;
  platform::disk_file_reader reader({HOOVES_DATA_DIR});
  game g(platform::services{.screen = b.screen(),
                            .keys = b.keys(),
                            .random = b.h.platform.random,
                            .files = reader,
                            .pace = b.h.platform.pace});
  b.keys().press_extended(scan::f1);
  // F1 is the sole key queued, so the viewer's next wait throws and leaves the first page on
  // screen.
  EXPECT_THROW(
      {
        const main_outcome ignored = main_menu(g);
        static_cast<void>(ignored);
      },
      platform::input_closed);
  const auto shown = platform::screen_lines(b.screen());
  // Screen row 0 is the title border, hence the + 1. The padding relies on lines of at most 38
  // characters, or the unsigned subtraction would wrap.
  for (int row = 0; row < 13; ++row) {
    const std::string& text = lines[static_cast<std::size_t>(row)];
    EXPECT_EQ(shown[static_cast<std::size_t>(row) + 1],
              line("│" + text + std::string(38 - text.size(), ' ') + "│"))
        << row;
  }
}

}  // namespace
}  // namespace hooves::shell

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/disk_file_reader.h"
#include "platform/text_viewer.h"
#include "web/built_in_files.h"
#include "web/help_text.h"

namespace hooves::web {
namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// The page's help is the file's, its first page as it is, with the page's keys and buttons
// where the file tells of the terminal's own keys, which a browser keeps for itself.
TEST(BuiltInFiles, TheHelpIsTheFileInDataWithThePagesKeys) {
  built_in_files files("QUIRTEL.HLP", help_file_bytes());
  const auto on_disk =
      platform::read_text_file_at(std::filesystem::path(HOOVES_DATA_DIR) / "QUIRTEL.HLP");
  ASSERT_TRUE(on_disk) << on_disk.error();
  const auto page = files.read_text_file("QUIRTEL.HLP");
  ASSERT_TRUE(page);

  constexpr int first_page = 13;
  constexpr int width = 38;
  const auto page_rows = platform::layout_text(*page, width);
  const auto file_rows = platform::layout_text(*on_disk, width);
  ASSERT_GE(page_rows.size(), static_cast<std::size_t>(first_page));
  EXPECT_EQ(std::vector(page_rows.begin(), page_rows.begin() + first_page),
            std::vector(file_rows.begin(), file_rows.begin() + first_page));

  for (const char* terminal_only : {"Ctrl-C", "Ctrl-\\", "Ctrl-Z", " fg"})
    EXPECT_EQ(page->find(terminal_only), std::string::npos) << terminal_only;
  for (const char* told : {"Buttons", "Yes and No", "PgUp and PgDn"})
    EXPECT_NE(page->find(told), std::string::npos) << told;
  for (const std::string& row : page_rows)
    EXPECT_LE(row.size(), static_cast<std::size_t>(width)) << row;

  // Nothing else of the file is lost: an item (a line, and the indented lines after it) that
  // tells of Ctrl keys is the terminal's; every other line comes in the same order.
  const std::vector<std::string> page_lines = lines_of(*page);
  auto next = page_lines.begin();
  bool terminal_item = false;
  for (const std::string& line : lines_of(*on_disk)) {
    if (line.empty() || line.front() != ' ') terminal_item = line.find("Ctrl") != std::string::npos;
    if (terminal_item || line.find("Ctrl") != std::string::npos) continue;
    next = std::find(next, page_lines.end(), line);
    ASSERT_NE(next, page_lines.end()) << "missing from the page's help: " << line;
    ++next;
  }
}

TEST(BuiltInFiles, OtherNamesAreNotFound) {
  built_in_files files("QUIRTEL.HLP", "\xDA\xC4 help\r\n");
  const platform::text_file help = files.read_text_file("QUIRTEL.HLP");
  ASSERT_TRUE(help);
  EXPECT_EQ(*help, "\xDA\xC4 help\n");
  for (const char* name : {"quirtel.hlp", "QUIRTEL.HLP ", "", "../QUIRTEL.HLP"}) {
    const platform::text_file other = files.read_text_file(name);
    EXPECT_FALSE(other) << name;
    EXPECT_EQ(other.why().refusal, platform::file_refusal::missing) << name;
  }
}

}  // namespace
}  // namespace hooves::web

// --help, the manual page and the README tell players the same places, in the same order, where
// the game looks for its help text.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "program_pane.h"
#include "run_program.h"

namespace hooves::terminal_testing {
namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);)
    lines.push_back(line);
  return lines;
}

bool is_numbered(const std::string& line) {
  return line.size() > 3 && line[0] >= '1' && line[0] <= '9' && line[1] == '.' && line[2] == ' ';
}

std::string without_indent(const std::string& line) {
  const auto start = line.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : line.substr(start);
}

// The numbered items of the first list after the line that introduces it; an item's indented
// continuation lines join it.
std::vector<std::string> list_after(const std::string& text, const std::string& introduction) {
  std::vector<std::string> items;
  bool introduced = false;
  for (const std::string& line : lines_of(text)) {
    if (!introduced) {
      introduced = line.find(introduction) != std::string::npos;
      continue;
    }
    const std::string trimmed = without_indent(line);
    if (is_numbered(trimmed)) {
      items.push_back(trimmed);
    } else if (!items.empty() && !trimmed.empty() && line.front() == ' ') {
      items.back() += " " + trimmed;
    } else if (!items.empty()) {
      break;
    }
  }
  return items;
}

// The manual page's FILES section writes each item as ".IP N. 4" with its text on the next line.
std::vector<std::string> manual_page_items(const std::string& page) {
  std::vector<std::string> items;
  const std::vector<std::string> lines = lines_of(page);
  bool in_files = false;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.rfind(".SH ", 0) == 0) in_files = line == ".SH FILES";
    if (in_files && line.rfind(".IP ", 0) == 0 && is_numbered(line.substr(4)))
      items.push_back(line.substr(4, 3) + lines[i + 1]);
  }
  return items;
}

// What a place is called, without the paths that follow it.
std::string place_name(const std::string& item) {
  return item.substr(0, item.find(" ("));
}

const std::string introduction = "in these places, in this order:";

TEST(HelpPlaces, ManualPageAndReadmeNameThePlacesThatHelpNames) {
  const program_result help = run_program({game_program(), "--help"}, clean_environment());
  const std::vector<std::string> places = list_after(help.out, introduction);
  ASSERT_EQ(places.size(), 4u) << help.out;
  EXPECT_EQ(place_name(places[0]), "1. the current folder");
  EXPECT_NE(places[2].find("(../share/hooves)"), std::string::npos) << places[2];
  EXPECT_NE(places[3].find(std::string("(") + HOOVES_DATA_DIR + ")"), std::string::npos)
      << places[3];

  const std::string page = file_text(std::string(HOOVES_BUILD_DIR) + "/hooves.6");
  ASSERT_NE(page, "");
  EXPECT_EQ(page.find('@'), std::string::npos) << "a placeholder is left in the manual page";
  EXPECT_EQ(manual_page_items(page), places);

  const std::vector<std::string> readme =
      list_after(file_text(std::string(HOOVES_SOURCE_DIR) + "/README.md"), introduction);
  ASSERT_EQ(readme.size(), places.size());
  for (std::size_t i = 0; i < places.size(); ++i)
    EXPECT_EQ(place_name(readme[i]), place_name(places[i])) << readme[i];
  EXPECT_NE(readme[2].find("`../share/hooves`"), std::string::npos) << readme[2];
}

}  // namespace
}  // namespace hooves::terminal_testing

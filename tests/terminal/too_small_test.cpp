/*
 * Checks the message for a terminal smaller than 40x16, at sizes from 80x15 down to 1x1 and with
 * no room at all. The lines must fit the given columns and rows, and the table says for each size
 * whether the needed and the present size are still named in them.
 */
#include "terminal/too_small.h"

#include <gtest/gtest.h>

#include <string>

namespace hooves::terminal {
namespace {

// A space after each line lets a wrapped sentence be compared whole, which is why the expected
// text below ends in one; a size split over two lines would not be found.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + " ";
  return text;
}

TEST(TooSmall, TheMessageFitsAndSaysTheSizes) {
  struct size_case {
    int columns;
    int rows;
    bool says_needed;
    bool says_now;
  };
  const size_case cases[] = {{39, 15, true, true}, {39, 24, true, true}, {80, 15, true, true},
                             {30, 10, true, true}, {20, 3, true, true},  {12, 2, true, false},
                             {10, 1, true, false}, {5, 5, true, false},  {1, 1, false, false}};
  for (const size_case& c : cases) {
    const std::vector<std::string> lines = too_small_message(c.columns, c.rows);
    const std::string name = std::to_string(c.columns) + "x" + std::to_string(c.rows);
    EXPECT_FALSE(lines.empty()) << name;
    EXPECT_LE(lines.size(), static_cast<std::size_t>(c.rows)) << name;
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), static_cast<std::size_t>(c.columns)) << name << ": " << line;
    }
    const std::string text = joined(lines);
    EXPECT_EQ(text.find("40x16") != std::string::npos, c.says_needed) << name << ": " << text;
    EXPECT_EQ(text.find(name) != std::string::npos, c.says_now) << name << ": " << text;
  }
}

TEST(TooSmall, AFairSizedTerminalGetsTheWholeSentence) {
  EXPECT_EQ(joined(too_small_message(39, 15)),
            "Hooves and Fortune needs a terminal of at least 40x16; this one is 39x15. ");
}

TEST(TooSmall, NothingIsDrawnWhereThereIsNoRoom) {
  EXPECT_TRUE(too_small_message(0, 10).empty());
  EXPECT_TRUE(too_small_message(10, 0).empty());
}

}  // namespace
}  // namespace hooves::terminal

/*
 * Checks how the game's text cells become what the page paints: a glyph, an attribute and, for
 * box-drawing characters, the arms of line reaching towards each side of the cell. The first three
 * tests read arms off a text_screen, filled by an opened window, a running game or hand-written
 * blocks, and test that neighbouring arms agree. The last two check painted, which turns placed
 * cells into painted ones, and page_words, which packs those into 32-bit numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform_error.h"
#include "platform/text_screen.h"
#include "shell/play.h"
#include "support/headless_game.h"
#include "web/painted_cells.h"

namespace hooves::web {
namespace {

constexpr int columns = platform::screen_columns;
constexpr int rows = platform::screen_rows;

line_arms arms_at(const platform::text_screen& s, int row, int column) {
  return arms_of(s.at(row, column).character);
}

bool is_line(const line_arms& a) {
  return a != line_arms{};
}

// Wherever two box-drawing cells meet, the lines facing each other are the same.
void expect_lines_join(const platform::text_screen& s) {
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const line_arms here = arms_at(s, row, column);
      if (!is_line(here)) continue;
      // Looking only right and down meets each pair of neighbours once. The bounds test comes
      // first so that the last column does not read past the row.
      if (column + 1 < columns && is_line(arms_at(s, row, column + 1))) {
        EXPECT_EQ(here.right, arms_at(s, row, column + 1).left) << row << "," << column;
      }
      if (row + 1 < rows && is_line(arms_at(s, row + 1, column))) {
        EXPECT_EQ(here.down, arms_at(s, row + 1, column).up) << row << "," << column;
      }
    }
  }
}

TEST(PaintedCells, AFrameIsOneClosedLine) {
  platform::text_screen s;
  s.open_window(1, 7, 7, "", 2, 3, 5, 9);
  int frame_cells = 0;
  for (int row = 2; row < 7; ++row) {
    for (int column = 3; column < 12; ++column) {
      const line_arms a = arms_at(s, row, column);
      const bool edge = row == 2 || row == 6 || column == 3 || column == 11;
      EXPECT_EQ(is_line(a), edge) << row << "," << column;
      if (!edge) continue;
      ++frame_cells;
      // Each frame cell leads on to exactly two frame neighbours, with single lines.
      const int arms = (a.up == line::single) + (a.down == line::single) +
                       (a.left == line::single) + (a.right == line::single);
      EXPECT_EQ(arms, 2) << row << "," << column;
      if (a.up != line::none) {
        EXPECT_EQ(arms_at(s, row - 1, column).down, a.up);
      }
      if (a.down != line::none) {
        EXPECT_EQ(arms_at(s, row + 1, column).up, a.down);
      }
      if (a.left != line::none) {
        EXPECT_EQ(arms_at(s, row, column - 1).right, a.left);
      }
      if (a.right != line::none) {
        EXPECT_EQ(arms_at(s, row, column + 1).left, a.right);
      }
    }
  }
  // The 5x9 window has two full rows of 9 and, between them, 3 rows with a cell at either side: 24
  // cells.
  EXPECT_EQ(frame_cells, 2 * 9 + 2 * 3);
}

TEST(PaintedCells, TheMainMenuScreensLinesJoinAndItsTextHasNone) {
  testing::headless_game game;
  game.platform.random = platform::scripted_random(1);
  game.keys().press(13);
  // The game gets one key and then runs out of input; the throw ends play there, and the screen it
  // leaves is what is checked.
  EXPECT_THROW(shell::play_new_game(game.g), platform::input_closed);
  expect_lines_join(game.screen());
  for (const std::uint8_t code : std::string("Run Race Player 1 Winnings $-2 #5"))
    EXPECT_FALSE(is_line(arms_of(code))) << code;
}

TEST(PaintedCells, DoubleAndMixedLinesJoinInEveryArrangement) {
  // Two 3x3 blocks of crossings, corners and tees of double lines, and of double lines
  // crossing single ones, written straight into a bare screen.
  const std::vector<std::string> blocks = {
      "\xC9\xCB\xBB\xCC\xCE\xB9\xC8\xCA\xBC", "\xD5\xD1\xB8\xC6\xD8\xB5\xD4\xCF\xBE",
      "\xD6\xD2\xB7\xC7\xD7\xB6\xD3\xD0\xBD", "\xDA\xC2\xBF\xC3\xC5\xB4\xC0\xC1\xD9"};
  for (const std::string& block : blocks) {
    platform::text_screen s;
    for (int i = 0; i < 9; ++i) {
      // Nine characters fill the block row by row: i = 5 goes to row 1, column 2.
      s.set_cursor(i / 3, i % 3);
      s.write_char(static_cast<std::uint8_t>(block[static_cast<std::size_t>(i)]));
    }
    expect_lines_join(s);
    // The outside of the block has no loose ends, and the middle column runs top to bottom.
    for (int i = 0; i < 3; ++i) {
      // expect_lines_join skips pairs where one cell has no line, so arms pointing out of the
      // block need this check of their own.
      EXPECT_EQ(arms_at(s, 0, i).up, line::none);
      EXPECT_EQ(arms_at(s, 2, i).down, line::none);
      EXPECT_EQ(arms_at(s, i, 0).left, line::none);
      EXPECT_EQ(arms_at(s, i, 2).right, line::none);
      // The two sides must be opposites: an upward arm is present in rows 1 and 2 and absent in
      // row 0.
      EXPECT_NE(arms_at(s, i, 1).up == line::none, i == 1 || i == 2);
      EXPECT_NE(arms_at(s, i, 1).down == line::none, i == 0 || i == 1);
    }
  }
}

TEST(PaintedCells, ACellIsPaintedWhereItSitsWithItsGlyphAttributeAndLines) {
  const std::vector<platform::placed_cell> cells = {
      {3 * columns + 5, {0x01, 7}}, {15 * columns + 39, {' ', 0x9E}}, {0, {0xC9, 0x1F}}};
  const std::vector<painted_cell> expected = {
      {3 * columns + 5, U'\u263A', 7, {}},
      {15 * columns + 39, U' ', 0x9E, {}},
      {0, U'\u2554', 0x1F, {line::none, line::twin, line::none, line::twin}}};
  EXPECT_EQ(painted(cells), expected);
}

TEST(PaintedCells, PageWordsCarryEveryPartOfACell) {
  const painted_cell corner{639, U'\u2554', 0xFF, {line::none, line::twin, line::none, line::twin}};
  const painted_cell letter{0, U'A', 0x1E, {}};
  const std::vector<std::uint32_t> words = page_words({corner, letter});
  ASSERT_EQ(words.size(), 4u);
  // The first word holds the position in bits 0-9, the attribute in 10-17 and the arms from 18,
  // two bits each with 2 for twin. Position 639 fits below 1024, and attribute 0xFF fills all
  // eight of its bits, so a wrong shift would show.
  EXPECT_EQ(words[0] & 1023, 639u);
  EXPECT_EQ((words[0] >> 10) & 255, 0xFFu);
  EXPECT_EQ((words[0] >> 18) & 255, (2u << 2) | (2u << 6));
  EXPECT_EQ(words[1], 0x2554u);
  EXPECT_EQ(words[2], 0x1Eu << 10);
  EXPECT_EQ(words[3], static_cast<std::uint32_t>('A'));
}

}  // namespace
}  // namespace hooves::web

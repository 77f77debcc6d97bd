/*
 * Drives a text screen and a sent_frame together and checks the difference each send reports. A
 * send is handed the screen's cells and a cursor index, compares them with the frame kept from the
 * send before, and then keeps the new ones. So the order of calls matters: a first send, or one
 * after forget, yields the whole screen, and whole reads back the kept frame rather than the live
 * screen.
 */
#include "platform/sent_frame.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace hooves::platform {
namespace {

constexpr int all_cells = screen_rows * screen_columns;

int index_of(int row, int column) {
  return static_cast<int>(cell_index(row, column));
}

TEST(SentFrame, TheFirstFrameIsEveryCellAndTheCursor) {
  text_screen screen;
  screen.set_cursor(2, 7);
  screen.write_text("Hi");
  sent_frame sent;
  const frame_change change = sent.send(screen.cells(), cursor_cell(screen, true));
  ASSERT_EQ(change.cells.size(), static_cast<std::size_t>(all_cells));
  for (int i = 0; i < all_cells; ++i) {
    EXPECT_EQ(change.cells[static_cast<std::size_t>(i)].index, i);
    EXPECT_EQ(change.cells[static_cast<std::size_t>(i)].value,
              screen.cells()[static_cast<std::size_t>(i)]);
  }
  EXPECT_TRUE(change.cursor_moved);
  EXPECT_FALSE(change.nothing());
  EXPECT_EQ(sent.cursor(), index_of(2, 9));
}

TEST(SentFrame, ALaterFrameIsWhatChangedSinceTheOneBefore) {
  struct frame_case {
    const char* name;
    std::function<void(text_screen&)> change;
    bool cursor_wanted;
    std::vector<placed_cell> expected_cells;
    bool expected_cursor_moved;
  };
  // Expected cells stand in index order. A fresh screen is blanks in attribute 7, so 'x' is
  // expected with 7, and the attribute case, two columns from 38, covers the last two cells of a
  // 40-column row.
  const std::vector<frame_case> cases = {
      {"nothing changed", [](text_screen&) {}, true, {}, false},
      {"one cell changed",
       [](text_screen& s) {
         s.set_cursor(5, 3);
         s.write_char('x');
         // Writing moved the cursor to column 4; putting it back at the start leaves the cell as
         // the only difference.
         s.set_cursor(0, 0);
       },
       true,
       {{index_of(5, 3), {'x', 7}}},
       false},
      {"only the cursor moved", [](text_screen& s) { s.set_cursor(9, 20); }, true, {}, true},
      {"only the cursor hidden", [](text_screen&) {}, false, {}, true},
      {"only an attribute changed",
       [](text_screen& s) { s.set_field_attribute(15, 38, 2, 0x70); },
       true,
       {{index_of(15, 38), {' ', 0x70}}, {index_of(15, 39), {' ', 0x70}}},
       false},
      {"a cell changed and changed back",
       [](text_screen& s) {
         // A send compares end states, so the passing 'x' leaves no trace.
         s.write_char('x');
         s.set_cursor(0, 0);
         s.write_char(' ');
         s.set_cursor(0, 0);
       },
       true,
       {},
       false},
  };
  for (const frame_case& c : cases) {
    text_screen screen;
    sent_frame sent;
    // Uses up the whole first frame, so that the next send reports only what the case changed.
    sent.send(screen.cells(), cursor_cell(screen, true));
    c.change(screen);
    const frame_change change = sent.send(screen.cells(), cursor_cell(screen, c.cursor_wanted));
    EXPECT_EQ(change.cells, c.expected_cells) << c.name;
    EXPECT_EQ(change.cursor_moved, c.expected_cursor_moved) << c.name;
    EXPECT_EQ(change.nothing(), c.expected_cells.empty() && !c.expected_cursor_moved) << c.name;
    // The frame just sent is the one the next is held to.
    EXPECT_TRUE(sent.send(screen.cells(), cursor_cell(screen, c.cursor_wanted)).nothing())
        << c.name;
  }
}

TEST(SentFrame, AForgottenFrameGoesWholeNextTime) {
  text_screen screen;
  sent_frame sent;
  sent.send(screen.cells(), no_cursor);
  sent.forget();
  const frame_change change = sent.send(screen.cells(), no_cursor);
  EXPECT_EQ(change.cells.size(), static_cast<std::size_t>(all_cells));
  // The cursor counts as moved though both sends gave no_cursor, since forget left nothing to
  // compare with.
  EXPECT_TRUE(change.cursor_moved);
}

TEST(SentFrame, TheWholeFrameIsTheOneSentLastAndNothingBeforeAny) {
  sent_frame sent;
  const frame_change before = sent.whole();
  EXPECT_TRUE(before.nothing());
  EXPECT_EQ(sent.cursor(), no_cursor);

  text_screen screen;
  screen.set_cursor(1, 1);
  screen.write_char('A');
  sent.send(screen.cells(), cursor_cell(screen, true));
  // This letter is not sent, so whole must still show a blank at column 2 and the cursor there,
  // not at 3.
  screen.write_char('B');
  const frame_change whole = sent.whole();
  ASSERT_EQ(whole.cells.size(), static_cast<std::size_t>(all_cells));
  EXPECT_EQ(whole.cells[cell_index(1, 1)].value.character, 'A');
  EXPECT_EQ(whole.cells[cell_index(1, 2)].value.character, ' ');
  EXPECT_TRUE(whole.cursor_moved);
  EXPECT_EQ(sent.cursor(), index_of(1, 2));
}

TEST(SentFrame, TheCursorIsTheCellItStandsOnOrNone) {
  text_screen screen;
  screen.set_cursor(4, 6);
  EXPECT_EQ(cursor_cell(screen, true), index_of(4, 6));
  EXPECT_EQ(cursor_cell(screen, false), no_cursor);
  // In a window the cursor is where it stands on the screen.
  screen.open_window(1, 7, 7, "", 3, 10, 5, 12);
  screen.set_cursor(1, 2);
  // The frame takes one cell, so the area of the window at (3, 10) begins at (4, 11); adding (1,
  // 2) gives (5, 13).
  EXPECT_EQ(cursor_cell(screen, true), index_of(5, 13));
  EXPECT_EQ(position_of(index_of(5, 13)), (position{5, 13}));
}

}  // namespace
}  // namespace hooves::platform

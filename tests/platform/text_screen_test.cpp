/*
 * Checks the window rules of the text screen: drawing, nesting, stacking, clearing and refusal of
 * bad arguments. Two orders are kept apart. Closing goes back to the window that was current when
 * the closed one was opened, while what is seen depends on which window was last brought to the
 * front by opening or selecting it. Hence the current window can be partly covered, and a window
 * has to keep its own contents and cursor. Cells are read in absolute screen coordinates but
 * written in coordinates of the current area.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"
#include "platform/platform_error.h"
#include "platform/text_screen.h"

namespace hooves::platform {
namespace {

// Takes columns from "from" up to but not including "to", in screen coordinates, frame included.
std::string row_text(const text_screen& s, int row, int from, int to) {
  std::string out;
  for (int c = from; c < to; ++c)
    out += static_cast<char>(s.at(row, c).character);
  return out;
}

TEST(Windows, OpenDrawsFrameTitleAndBlankArea) {
  text_screen s;
  s.open_window(11, 15, 15, " Tote Board ", 8, 10, 7, 30);
  // (30 - 2 - 12) div 2 = 8 bars after the corner, then the title.
  EXPECT_EQ(screen_lines(s)[8].substr(0, 10), "          ");
  EXPECT_EQ(screen_lines(s)[8].substr(10), "┌──────── Tote Board ────────┐");
  EXPECT_EQ(screen_lines(s)[9].substr(10), "│                            │");
  EXPECT_EQ(screen_lines(s)[14].substr(10), "└────────────────────────────┘");
  EXPECT_EQ(s.at(8, 10).attribute, 15);
  EXPECT_EQ(s.at(9, 11).attribute, 15);
  EXPECT_EQ(s.current_window(), 11);
  EXPECT_EQ(s.area_cursor(), (position{0, 0}));
  EXPECT_EQ(s.cursor(), (position{9, 11}));
  // The frame takes one cell on each side: 7 - 2 rows and 30 - 2 columns.
  EXPECT_EQ(s.area_height(), 5);
  EXPECT_EQ(s.area_width(), 28);
}

TEST(Windows, TitleIsCutToWidthLessThree) {
  text_screen s;
  s.open_window(100, 15, 7, " Bet Action ", 0, 10, 8, 14);
  // Width 14 allows 11 title characters, so the closing blank is lost. That leaves (14 - 2 - 11)
  // div 2 = 0 bars before the title and the odd one after it.
  EXPECT_EQ(screen_lines(s)[0], std::string(10, ' ') + "┌ Bet Action─┐" + std::string(16, ' '));
  EXPECT_EQ(s.at(0, 10).attribute, 7);
  EXPECT_EQ(s.at(1, 11).attribute, 15);
}

TEST(Windows, UnframedWindowUsesItsWholeRectangle) {
  text_screen s;
  // A frame attribute of 0 leaves out the frame, so the area loses nothing to it.
  s.open_window(14, 15, 0, "ignored", 15, 0, 1, 40);
  EXPECT_EQ(s.area_height(), 1);
  EXPECT_EQ(s.area_width(), 40);
  s.write_text("hello");
  EXPECT_EQ(row_text(s, 15, 0, 5), "hello");
  EXPECT_EQ(s.at(15, 0).attribute, 15);
}

TEST(Windows, CloseRestoresTheCellsAsTheyWereWhenOpened) {
  text_screen s;
  s.open_window(10, 15, 15, " A ", 0, 0, 5, 20);
  s.write_text("under");
  // Taken after "under" is written, so the restored cells must include the text and attributes the
  // second window covered.
  const auto before = s.cells();
  s.open_window(15, 0x1E, 15, " B ", 1, 2, 6, 30);
  s.write_text("over");
  EXPECT_EQ(row_text(s, 2, 3, 7), "over");
  ASSERT_TRUE(s.close_window());
  EXPECT_EQ(s.cells(), before);
  EXPECT_EQ(s.current_window(), 10);
}

TEST(Windows, CloseReturnsToTheWindowCurrentAtOpening) {
  text_screen s;
  s.open_window(10, 15, 15, "", 0, 10, 8, 30);
  s.open_window(11, 15, 15, "", 8, 10, 7, 30);
  s.open_window(14, 15, 0, "", 15, 0, 1, 40);
  // Makes 10 the opener of 15 although 14 was opened later; closing 15 must therefore return to
  // 10, not 14.
  s.select_window(10);
  s.open_window(15, 15, 15, "", 0, 0, 15, 40);
  ASSERT_TRUE(s.close_window());
  EXPECT_EQ(s.current_window(), 10);
  s.select_window(14);
  ASSERT_TRUE(s.close_window());  // 14 was opened while 11 was current
  EXPECT_EQ(s.current_window(), 11);
}

TEST(Windows, ClosingEveryWindowLeavesTheBareScreen) {
  text_screen s;
  const auto blank = s.cells();
  s.open_window(10, 15, 15, " Hooves and Fortune ", 0, 10, 8, 30);
  s.open_window(13, 15, 15, "", 0, 0, 15, 10);
  EXPECT_TRUE(s.close_window());
  EXPECT_TRUE(s.close_window());
  EXPECT_FALSE(s.close_window());
  EXPECT_FALSE(s.current_window());
  EXPECT_TRUE(s.open_windows().empty());
  EXPECT_EQ(s.cells(), blank);
}

TEST(Windows, SelectBringsBackContentsAndCursor) {
  text_screen s;
  s.open_window(10, 15, 15, "", 0, 0, 6, 20);
  s.write_text("first");
  s.open_window(15, 15, 15, "", 0, 0, 10, 30);
  EXPECT_EQ(row_text(s, 1, 1, 6), "     ");
  s.select_window(10);
  EXPECT_EQ(row_text(s, 1, 1, 6), "first");
  EXPECT_EQ(s.area_cursor(), (position{0, 5}));
  s.write_text("!");
  EXPECT_EQ(row_text(s, 1, 1, 7), "first!");
  EXPECT_EQ(s.current_window(), 10);
}

// X current again after B closes, but Y, opened later, covers it.
struct covered_current {
  text_screen s;
  covered_current() {
    // X fills screen columns 0 to 9 and Y 5 to 14, so they share 5 to 9.
    s.open_window(1, 7, 0, "", 0, 0, 1, 10);  // X
    s.write_field(0, 0, 10, "xxxxxxxxxx");
    s.open_window(2, 7, 0, "", 5, 0, 1, 10);  // B, opened from X
    s.open_window(3, 7, 0, "", 0, 5, 1, 10);  // Y, over the right half of X
    s.write_field(0, 0, 5, "yyyyy");
    // B must be current to be closed; its closing makes X current without raising it above Y.
    s.select_window(2);
    s.close_window();
  }
};

TEST(Windows, SelectingTheCurrentWindowBringsItToTheFront) {
  covered_current c;
  ASSERT_EQ(c.s.current_window(), 1);
  ASSERT_EQ(row_text(c.s, 0, 0, 15), "xxxxxyyyyy     ");
  // X is current already, yet selecting it must still redraw it on top.
  c.s.select_window(1);
  EXPECT_EQ(row_text(c.s, 0, 0, 15), "xxxxxxxxxx     ");
  // Y comes back whole when it is selected in turn.
  c.s.select_window(3);
  EXPECT_EQ(row_text(c.s, 0, 0, 15), "xxxxxyyyyy     ");
}

TEST(Windows, AWindowBehindOthersKeepsWhatIsWrittenToItForTheFront) {
  covered_current c;
  c.s.set_cursor(0, 0);
  c.s.write_text("ab");
  // Screen columns 6 and 7 belong to Y for now, so this shows only once X is in front.
  c.s.write_field(0, 6, 2, "cd");  // under Y
  c.s.set_field_attribute(0, 6, 1, 0x70);
  c.s.select_window(3);
  c.s.select_window(1);
  EXPECT_EQ(row_text(c.s, 0, 0, 15), "abxxxxcdxx     ");
  EXPECT_EQ(c.s.at(0, 6).attribute, 0x70);
  EXPECT_EQ(c.s.at(0, 7).attribute, 7);
  c.s.select_window(3);
  EXPECT_EQ(row_text(c.s, 0, 0, 15), "abxxxyyyyy     ");
}

TEST(Windows, ClearBlanksTheAreaInTheScreenAttributeAndHomesTheCursor) {
  text_screen s;
  s.open_window(10, 0x1F, 15, " T ", 0, 0, 4, 10);
  // Twelve letters wrap in the 8-column area, so both of its rows hold text to be cleared.
  s.write_text("abcdefghijkl");
  s.clear_window();
  EXPECT_EQ(row_text(s, 1, 1, 9), "        ");
  EXPECT_EQ(row_text(s, 2, 1, 9), "        ");
  EXPECT_EQ(s.at(1, 1).attribute, 0x1F);
  EXPECT_EQ(s.area_cursor(), (position{0, 0}));
  EXPECT_EQ(s.at(0, 0).character, 218);  // the frame stays
}

TEST(Windows, ClearWithNoWindowClearsTheScreen) {
  text_screen s;
  s.write_text("stray");
  s.clear_window();
  EXPECT_EQ(row_text(s, 0, 0, 5), "     ");
}

TEST(Windows, MisuseIsAnErrorWithAClearMessage) {
  struct misuse {
    const char* name;
    void (*act)(text_screen&);
    const char* says;
  };
  const misuse cases[] = {
      {"number 0", [](text_screen& s) { s.open_window(0, 15, 15, "", 0, 0, 3, 3); }, "1 to 127"},
      {"number 128", [](text_screen& s) { s.open_window(128, 15, 15, "", 0, 0, 3, 3); },
       "1 to 127"},
      {"too wide", [](text_screen& s) { s.open_window(1, 15, 15, "", 0, 1, 3, 40); }, "fit"},
      {"too low", [](text_screen& s) { s.open_window(1, 15, 15, "", 14, 0, 3, 10); }, "fit"},
      {"negative", [](text_screen& s) { s.open_window(1, 15, 15, "", -1, 0, 3, 10); }, "fit"},
      {"open twice",
       [](text_screen& s) {
         s.open_window(1, 15, 15, "", 0, 0, 3, 10);
         // The rectangles do not overlap; the repeated number alone is the mistake.
         s.open_window(1, 15, 15, "", 5, 0, 3, 10);
       },
       "is open"},
      {"select closed", [](text_screen& s) { s.select_window(12); }, "not open"},
      {"select 200", [](text_screen& s) { s.select_window(200); }, "1 to 127"},
      {"cursor row",
       [](text_screen& s) {
         s.open_window(1, 15, 15, "", 0, 0, 4, 10);
         // A framed 4 x 10 window has a 2 x 8 area, so row 2 is the first one outside, as column 8
         // is in the next case.
         s.set_cursor(2, 0);
       },
       "outside"},
      {"cursor column",
       [](text_screen& s) {
         s.open_window(1, 15, 15, "", 0, 0, 4, 10);
         s.set_cursor(0, 8);
       },
       "outside"},
      {"field too long",
       [](text_screen& s) {
         s.open_window(1, 15, 15, "", 0, 0, 4, 10);
         // The field width counts, not the text: columns 4 to 8 pass the last column, 7, though
         // "x" would fit.
         s.write_field(0, 4, 5, "x");
       },
       "outside"},
      {"attribute run row",
       [](text_screen& s) {
         s.open_window(1, 15, 15, "", 0, 0, 4, 10);
         s.set_field_attribute(-1, 0, 1, 112);
       },
       "outside"},
  };
  for (const auto& c : cases) {
    text_screen s;
    try {
      c.act(s);
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const platform_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
          << c.name << ": " << e.what();
    }
  }
}

TEST(Windows, RectanglesAtTheScreenEdgesFit) {
  text_screen s;
  s.open_window(1, 15, 15, "", 0, 0, 16, 40);
  // The highest number allowed, on the single cell in the bottom right corner.
  s.open_window(127, 15, 0, "", 15, 39, 1, 1);
  EXPECT_EQ(s.open_windows(), (std::vector<int>{1, 127}));
}

}  // namespace
}  // namespace hooves::platform

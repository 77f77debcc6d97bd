/*
 * Checks how written text lands in cells: wrapping, scrolling, tabs, fields and attributes. Each
 * test opens a window or uses the bare screen, writes, then reads back cells, rendered lines or
 * the cursor. Free text moves the cursor and can scroll the area, whereas the field calls take
 * their own position and leave the cursor alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"
#include "platform/text_screen.h"

namespace hooves::platform {
namespace {

// A framed 3 x 6 area at screen rows 1-3, columns 1-6.
struct SmallWindow : ::testing::Test {
  text_screen s;
  void SetUp() override { s.open_window(5, 15, 15, "", 0, 0, 5, 8); }
  // Reads area row r without the frame, which shifts both row and column by one.
  std::string row(int r) {
    std::string out;
    for (int c = 1; c <= 6; ++c)
      out += static_cast<char>(s.at(r + 1, c).character);
    return out;
  }
};

TEST_F(SmallWindow, TextWrapsAfterTheLastColumn) {
  s.write_text("abcdefgh");
  EXPECT_EQ(row(0), "abcdef");
  EXPECT_EQ(row(1), "gh    ");
  EXPECT_EQ(s.area_cursor(), (position{1, 2}));
}

TEST_F(SmallWindow, ACharacterInTheLastColumnMovesTheCursorToTheNextLine) {
  s.write_text("abcdef");
  EXPECT_EQ(s.area_cursor(), (position{1, 0}));
}

TEST_F(SmallWindow, ANewLineBelowTheLastScrollsUp) {
  // Four lines in three rows: the last newline pushes "one" out at the top.
  s.write_text("one\ntwo\nthree\nfour");
  EXPECT_EQ(row(0), "two   ");
  EXPECT_EQ(row(1), "three ");
  EXPECT_EQ(row(2), "four  ");
  EXPECT_EQ(s.at(0, 0).character, 218);  // the frame does not scroll
}

TEST_F(SmallWindow, NewLineBlanksTheRestOfTheLine) {
  s.write_text("abcd\nxy");
  // From column 2 the newline wipes "cd" but leaves the line below as it was.
  s.set_cursor(0, 2);
  s.write_text("\n");
  EXPECT_EQ(row(0), "ab    ");
  EXPECT_EQ(row(1), "xy    ");
  EXPECT_EQ(s.area_cursor(), (position{1, 0}));
}

TEST(TextOutput, TabMovesToTheNextMultipleOfEight) {
  text_screen s;
  // The area is 20 columns wide, so the stops are 8 and 16; the next, 24, lies outside and the tab
  // goes to a new line.
  s.open_window(5, 15, 15, "", 0, 0, 4, 22);
  s.write_text("ab\tc");
  EXPECT_EQ(s.at(1, 1 + 8).character, 'c');
  s.write_text("\t");
  EXPECT_EQ(s.area_cursor(), (position{0, 16}));
  s.write_text("\t");  // no stop left on the row
  EXPECT_EQ(s.area_cursor(), (position{1, 0}));
}

TEST(TextOutput, OneRowWindowBlanksOnNewLine) {
  text_screen s;
  s.open_window(14, 15, 0, "", 15, 0, 1, 40);
  s.write_text(" a long status text that was here");
  // With one row the newline scrolls at once, so nothing of the longer text is left behind the
  // shorter one.
  s.write_text("\n short");
  EXPECT_EQ(screen_lines(s)[15], " short                                  ");
  EXPECT_EQ(s.area_cursor(), (position{0, 6}));
}

TEST(TextOutput, WriteIntInDecimalWithMinus) {
  text_screen s;
  s.write_int(-14);
  s.write_char(' ');
  s.write_int(0);
  s.write_char(' ');
  s.write_int(32767);
  EXPECT_EQ(screen_lines(s)[0].substr(0, 12), "-14 0 32767 ");
}

TEST(TextOutput, WrittenCellsTakeTheScreenAttribute) {
  text_screen s;
  s.open_window(3, 0x4E, 15, "", 0, 0, 3, 10);
  s.write_text("x");
  EXPECT_EQ(s.at(1, 1).attribute, 0x4E);
}

TEST(TextOutput, WriteFieldCutsOrPadsAndKeepsAttributesAndCursor) {
  text_screen s;
  s.open_window(3, 15, 7, "", 0, 0, 4, 12);
  s.set_field_attribute(0, 0, 10, 112);
  s.set_cursor(1, 3);
  s.write_field(0, 0, 6, "Win");
  s.write_field(1, 0, 4, "Quinella");
  // The edge glyph takes three bytes in UTF-8, so column 0 of the area begins at byte 3.
  EXPECT_EQ(screen_lines(s)[1].substr(3, 10), "Win       ");
  EXPECT_EQ(screen_lines(s)[2].substr(3, 10), "Quin      ");
  EXPECT_EQ(s.at(1, 1).attribute, 112);
  EXPECT_EQ(s.at(1, 10).attribute, 112);
  EXPECT_EQ(s.at(2, 1).attribute, 15);
  EXPECT_EQ(s.area_cursor(), (position{1, 3}));
}

TEST(TextOutput, WriteFieldShowsControlBytesAsGlyphs) {
  text_screen s;
  s.write_field(0, 0, 3, std::string("\n\x1b\x01", 3));
  // Each of these glyphs is three bytes in UTF-8, so three cells fill nine bytes; the newline is
  // shown, not obeyed.
  EXPECT_EQ(screen_lines(s)[0].substr(0, 9), "◙←☺");
}

TEST(TextOutput, SetFieldAttributeKeepsCharactersAndCursor) {
  text_screen s;
  s.write_text("hello");
  s.set_field_attribute(0, 1, 3, 112);
  EXPECT_EQ(row_attributes(s, 0)[0], 7);
  EXPECT_EQ(row_attributes(s, 0)[1], 112);
  EXPECT_EQ(row_attributes(s, 0)[3], 112);
  EXPECT_EQ(row_attributes(s, 0)[4], 7);
  EXPECT_EQ(screen_lines(s)[0].substr(0, 5), "hello");
  EXPECT_EQ(s.area_cursor(), (position{0, 5}));
}

TEST(TextOutput, SoundBeepCounts) {
  text_screen s;
  s.sound_beep();
  s.sound_beep();
  EXPECT_EQ(s.beeps(), 2u);
}

}  // namespace
}  // namespace hooves::platform

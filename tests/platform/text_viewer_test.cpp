/*
 * Checks how text is laid out in rows and how the viewer scrolls them in the current window. A
 * viewer test queues its keys first, escape last, because view_text keeps reading until escape;
 * the rows left on the screen then show where scrolling ended. The top row stays within the text,
 * so movement past either end has no effect.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"
#include "platform/pc_keys.h"
#include "platform/text_viewer.h"

namespace hooves::platform {
namespace {

using namespace pc_keys;

TEST(LayoutText, WrapsLongRowsAndExpandsTabs) {
  EXPECT_EQ(layout_text("abcdefgh\nij", 5), (std::vector<std::string>{"abcde", "fgh", "ij"}));
  EXPECT_EQ(layout_text("a\tb", 12), (std::vector<std::string>{"a       b"}));
  // The tab fills up to column 8, which is also the width, so "g" starts a new row.
  EXPECT_EQ(layout_text("abcdef\tg", 8), (std::vector<std::string>{"abcdef  ", "g"}));
  // A newline ends a row and does not begin another, so two of them make two rows, not three.
  EXPECT_EQ(layout_text("\n\n", 5), (std::vector<std::string>{"", ""}));
  EXPECT_TRUE(layout_text("", 5).empty());
}

TEST(LayoutText, ControlBytesStayGlyphs) {
  const std::string raw("\x1b[2J\x07\x9b", 6);
  EXPECT_EQ(layout_text(raw, 38), (std::vector<std::string>{raw}));
}

// A 3-row, 10-column viewer over twelve numbered rows.
struct Viewer : ::testing::Test {
  headless_platform p;
  // Built from p, so p has to stay declared before it.
  services io = p.services();
  std::string text;
  void SetUp() override {
    p.screen.open_window(15, 15, 15, "", 0, 0, 5, 12);
    for (int i = 1; i <= 12; ++i)
      text += "row " + std::to_string(i) + "\n";
  }
  // The first row inside the frame: past the three bytes of its edge glyph, ten columns of text.
  std::string top_row() { return screen_lines(p.screen)[1].substr(3, 10); }
  std::string shown(int r) {
    std::string out;
    for (int c = 1; c <= 10; ++c)
      out += static_cast<char>(p.screen.at(r + 1, c).character);
    return out;
  }
};

TEST_F(Viewer, KeysMoveTheTopRow) {
  struct key_case {
    const char* name;
    std::vector<std::uint8_t> scans;
    const char* top;
  };
  // Three rows show at a time and a page moves by three: 1, 4, 7, 10. With twelve rows the top
  // stops at 10, where row 12 is the last one shown.
  const key_case cases[] = {
      {"nothing", {}, "row 1     "},
      {"down", {80}, "row 2     "},
      {"down twice then up", {80, 80, 72}, "row 2     "},
      {"up at the top", {72}, "row 1     "},
      {"page down", {81}, "row 4     "},
      {"page down past the end", {81, 81, 81, 81, 81}, "row 10    "},
      {"end", {79}, "row 10    "},
      {"end then page up", {79, 73}, "row 7     "},
      {"end then home", {79, 71}, "row 1     "},
      {"down past the end", {79, 80, 80}, "row 10    "},
  };
  for (const auto& c : cases) {
    headless_platform fresh;
    services fresh_io = fresh.services();
    fresh.screen.open_window(15, 15, 15, "", 0, 0, 5, 12);
    for (auto scan : c.scans)
      fresh.keys.press_extended(scan);
    fresh.keys.press(escape);
    view_text(fresh_io, text);
    std::string top;
    for (int col = 1; col <= 10; ++col)
      top += static_cast<char>(fresh.screen.at(1, col).character);
    EXPECT_EQ(top, c.top) << c.name;
    // Escape too has been read, and no key before it was left over.
    EXPECT_EQ(fresh.keys.left(), 0u) << c.name;
  }
}

TEST_F(Viewer, OtherKeysDoNothing) {
  p.keys.type("q ").press(enter).press_extended(scan::f1).press(escape);
  view_text(io, text);
  EXPECT_EQ(shown(0), "row 1     ");
  EXPECT_EQ(shown(2), "row 3     ");
}

TEST_F(Viewer, EveryKeyIsReadAsScrollingAndTheKeyboardIsToldWhenItEnds) {
  p.keys.press_extended(scan::page_down).press('x').press(escape);
  view_text(io, text);
  // Three key presses make four reads, since an extended key arrives as two codes, as on a PC.
  EXPECT_EQ(p.keys.read_while, std::vector<key_request>(4, key_request::scrolling));
  EXPECT_EQ(p.keys.expected, key_request::any);
}

TEST_F(Viewer, ShortTextLeavesBlankRows) {
  p.keys.press_extended(scan::down).press(escape);
  view_text(io, "only\n");
  EXPECT_EQ(shown(0), "only      ");
  EXPECT_EQ(shown(1), "          ");
}

}  // namespace
}  // namespace hooves::platform

/*
 * Feeds scripted keys to a headless platform and checks the line or key read and what the screen
 * then shows. Keys must be queued before the read, since a read with none left throws rather than
 * waits.
 */
#include <gtest/gtest.h>

#include "screen/headless.h"
#include "screen/keyboard_input.h"
#include "screen/platform_error.h"

namespace hooves::screen {
namespace {

struct line_editing : ::testing::Test {
  headless_platform p;
  platform io = p.services();
  void SetUp() override {
    p.screen.open_window(14, 15, 0, "", 15, 0, 1, 40);
    p.screen.write_text(" Name: ");
  }
};

TEST_F(line_editing, EchoesUntilEnter) {
  p.keys.type("Bob").press(13);
  EXPECT_EQ(read_line(io), "Bob");
  EXPECT_EQ(screen_lines(p.screen)[15].substr(0, 10), " Name: Bob");
}

TEST_F(line_editing, BackspaceTakesBackTheLastCharacter) {
  p.keys.type("Box").press(8).type("b").press(13);
  EXPECT_EQ(read_line(io), "Bob");
  EXPECT_EQ(screen_lines(p.screen)[15].substr(0, 11), " Name: Bob ");
}

TEST_F(line_editing, EscFailsAndExtendedKeysAreIgnored) {
  // The extended key adds nothing and does not end the line; Esc does, and the letters typed
  // before it are not returned.
  p.keys.type("ab").press_extended(72).press(27);
  EXPECT_EQ(read_line(io), std::nullopt);
  EXPECT_EQ(p.keys.left(), 0u);
}

TEST_F(line_editing, TheLineStopsShortOfTheLastColumn) {
  p.keys.type(std::string(50, 'x')).press(13);
  // Of the 40 columns the prompt takes 7 and the last stays free, so 32 of the 50 letters are
  // kept.
  EXPECT_EQ(read_line(io)->size(), 40u - 7u - 1u);
  EXPECT_EQ(screen_lines(p.screen)[15].substr(0, 7), " Name: ");
}

TEST(ScriptedKeyboard, RunningOutIsAnErrorNotAHang) {
  headless_platform p;
  platform io = p.services();
  p.keys.press(13);
  EXPECT_EQ(read_key(io), 13);
  EXPECT_THROW(read_key(io), input_closed);
}

TEST(ScriptedKeyboard, ExtendedKeysComeAsZeroThenScanCode) {
  headless_platform p;
  platform io = p.services();
  p.keys.press_extended(59);
  EXPECT_EQ(read_key(io), 0);
  EXPECT_EQ(char_code(read_key(io)), 59);
}

}  // namespace
}  // namespace hooves::screen

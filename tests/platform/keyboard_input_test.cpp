/*
 * Checks line editing on a headless screen and keyboard, with the keys scripted before the read
 * begins. Both the returned line and the echoed text are examined. The last tests read single keys
 * straight from the script.
 */
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/keyboard_input.h"
#include "platform/pc_keys.h"
#include "platform/platform_error.h"

namespace hooves::platform {
namespace {

using namespace pc_keys;

struct LineEditing : ::testing::Test {
  headless_platform p;
  services io = p.services();
  void SetUp() override {
    p.screen.open_window(14, 15, 0, "", 15, 0, 1, 40);
    p.screen.write_text(" Name: ");
  }
};

TEST_F(LineEditing, EchoesUntilEnter) {
  p.keys.type("Bob").press(enter);
  EXPECT_EQ(read_line(io), "Bob");
  EXPECT_EQ(screen_lines(p.screen)[15].substr(0, 10), " Name: Bob");
}

TEST_F(LineEditing, BackspaceTakesBackTheLastCharacter) {
  p.keys.type("Box").press(backspace).type("b").press(enter);
  EXPECT_EQ(read_line(io), "Bob");
  // The space after the name shows that no character is left behind it on the screen.
  EXPECT_EQ(screen_lines(p.screen)[15].substr(0, 11), " Name: Bob ");
}

TEST_F(LineEditing, EscFailsAndExtendedKeysAreIgnored) {
  p.keys.type("ab").press_extended(scan::up).press(escape);
  EXPECT_EQ(read_line(io), std::nullopt);
  // The extended key and Esc have both been consumed, so nothing leaks into a later read.
  EXPECT_EQ(p.keys.left(), 0u);
}

TEST_F(LineEditing, TheLineStopsShortOfTheLastColumn) {
  p.keys.type(std::string(50, 'x')).press(enter);
  // The window is 40 columns wide, the prompt takes 7 and one stays free, so 32 of the 50 typed
  // characters are kept.
  EXPECT_EQ(read_line(io)->size(), 40u - 7u - 1u);
  EXPECT_EQ(screen_lines(p.screen)[15].substr(0, 7), " Name: ");
}

TEST(ScriptedKeyboard, RunningOutIsAnErrorNotAHang) {
  headless_platform p;
  services io = p.services();
  p.keys.press(enter);
  EXPECT_EQ(read_key(io), 13);
  EXPECT_THROW(read_key(io), input_closed);
}

TEST(ScriptedKeyboard, ExtendedKeysComeAsZeroThenScanCode) {
  headless_platform p;
  services io = p.services();
  p.keys.press_extended(scan::f1);
  EXPECT_EQ(read_key(io), 0);
  EXPECT_EQ(char_code(read_key(io)), 59);
}

}  // namespace
}  // namespace hooves::platform

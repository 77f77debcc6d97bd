#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/pc_keys.h"
#include "web/browser_keys.h"

namespace hooves::web {
namespace {

namespace keys = screen::pc_keys;
namespace scan = screen::pc_keys::scan;

struct key_case {
  const char* what;
  browser_key event;
  pc_stroke expected;
};

browser_key plain(std::string_view key, std::string_view code = "") {
  return {key, code};
}
browser_key with_alt(std::string_view key, std::string_view code) {
  return {key, code, false, false, true};
}
browser_key with_ctrl(std::string_view key, std::string_view code = "") {
  return {key, code, false, true};
}
browser_key with_shift(std::string_view key, std::string_view code = "") {
  return {key, code, true};
}

TEST(BrowserKeys, EveryKeyTheGameReadsBecomesItsPcCode) {
  const std::vector<key_case> cases = {
      {"Up", plain("ArrowUp", "ArrowUp"), pc_stroke::extended(scan::up)},
      {"Down", plain("ArrowDown", "ArrowDown"), pc_stroke::extended(scan::down)},
      {"Left", plain("ArrowLeft", "ArrowLeft"), pc_stroke::extended(scan::left)},
      {"Right", plain("ArrowRight", "ArrowRight"), pc_stroke::extended(scan::right)},
      {"Home", plain("Home", "Home"), pc_stroke::extended(scan::home)},
      {"End", plain("End", "End"), pc_stroke::extended(scan::end)},
      {"PgUp", plain("PageUp", "PageUp"), pc_stroke::extended(scan::page_up)},
      {"PgDn", plain("PageDown", "PageDown"), pc_stroke::extended(scan::page_down)},
      {"Insert", plain("Insert", "Insert"), pc_stroke::extended(scan::insert)},
      {"Delete", plain("Delete", "Delete"), pc_stroke::extended(scan::del)},
      {"Enter", plain("Enter", "Enter"), pc_stroke::ordinary(keys::enter)},
      {"keypad Enter", plain("Enter", "NumpadEnter"), pc_stroke::ordinary(keys::enter)},
      {"Esc", plain("Escape", "Escape"), pc_stroke::ordinary(keys::escape)},
      {"F1", plain("F1", "F1"), pc_stroke::extended(scan::f1)},
      {"F10", plain("F10", "F10"), pc_stroke::extended(scan::f10)},
      {"Backspace", plain("Backspace", "Backspace"), pc_stroke::ordinary(keys::backspace)},
      {"Tab", plain("Tab", "Tab"), pc_stroke::ordinary(keys::tab)},
      {"Shift-Tab", with_shift("Tab", "Tab"), pc_stroke::extended(scan::shift_tab)},
      {"Space", plain(" ", "Space"), pc_stroke::ordinary(' ')},
      {"a", plain("a", "KeyA"), pc_stroke::ordinary('a')},
      {"Shift-A", with_shift("A", "KeyA"), pc_stroke::ordinary('A')},
      {"y", plain("y", "KeyY"), pc_stroke::ordinary('y')},
      {"z on a German keyboard", plain("z", "KeyY"), pc_stroke::ordinary('z')},
      {"0", plain("0", "Digit0"), pc_stroke::ordinary('0')},
      {"9 on the keypad", plain("9", "Numpad9"), pc_stroke::ordinary('9')},
      {"$", with_shift("$", "Digit4"), pc_stroke::ordinary('$')},
      {"?", with_shift("?", "Slash"), pc_stroke::ordinary('?')},
      {"e acute, in the code page", plain("\xC3\xA9", "Digit2"), pc_stroke::ordinary(130)},
      {"pound sign, in the code page", with_shift("\xC2\xA3", "Digit3"), pc_stroke::ordinary(156)},
  };
  for (const key_case& c : cases) {
    EXPECT_EQ(translate_browser_key(c.event), c.expected) << c.what;
  }
}

// Alt with a letter or digit is one extended key, numbered by the key's place on the PC.
TEST(BrowserKeys, ModifiedKeysAreOneExtendedKeyAsOnThePc) {
  const std::vector<key_case> cases = {
      {"Alt-A", with_alt("a", "KeyA"), pc_stroke::extended(30)},
      {"Alt-Q", with_alt("q", "KeyQ"), pc_stroke::extended(16)},
      {"Alt-M", with_alt("m", "KeyM"), pc_stroke::extended(50)},
      {"Alt-Z", with_alt("z", "KeyZ"), pc_stroke::extended(44)},
      {"Alt-P on a Mac, which types a character", with_alt("\xCF\x80", "KeyP"),
       pc_stroke::extended(25)},
      {"Alt-1", with_alt("1", "Digit1"), pc_stroke::extended(120)},
      {"Alt-9", with_alt("9", "Digit9"), pc_stroke::extended(128)},
      {"Alt-0", with_alt("0", "Digit0"), pc_stroke::extended(129)},
      {"Alt-Up", with_alt("ArrowUp", "ArrowUp"), pc_stroke::extended(scan::alt_up)},
      {"Alt-PgDn", with_alt("PageDown", "PageDown"), pc_stroke::extended(scan::alt_page_down)},
      {"Alt-F1", with_alt("F1", "F1"), pc_stroke::extended(scan::alt_f1)},
      {"Ctrl-Left", with_ctrl("ArrowLeft"), pc_stroke::extended(scan::ctrl_left)},
      {"Ctrl-End", with_ctrl("End"), pc_stroke::extended(scan::ctrl_end)},
      {"Ctrl-F1", with_ctrl("F1"), pc_stroke::extended(scan::ctrl_f1)},
      {"Shift-F1", with_shift("F1"), pc_stroke::extended(scan::shift_f1)},
      {"Shift-Up, Shift ignored", with_shift("ArrowUp"), pc_stroke::extended(scan::up)},
      {"Ctrl-Backspace", with_ctrl("Backspace"), pc_stroke::ordinary(keys::ctrl_backspace)},
      {"AltGr-Q typing @", {"@", "KeyQ", false, true, true}, pc_stroke::ordinary('@')},
  };
  for (const key_case& c : cases) {
    EXPECT_EQ(translate_browser_key(c.event), c.expected) << c.what;
  }
}

TEST(BrowserKeys, KeysTheGameHasNoCodeForStayTheBrowsers) {
  const std::vector<key_case> cases = {
      {"Ctrl-R, reload", with_ctrl("r", "KeyR"), pc_stroke::none()},
      {"Ctrl-W, close", with_ctrl("w", "KeyW"), pc_stroke::none()},
      {"Meta-Q", {"q", "KeyQ", false, false, false, true}, pc_stroke::none()},
      {"Meta-Up", {"ArrowUp", "ArrowUp", false, false, false, true}, pc_stroke::none()},
      {"F11, full screen", plain("F11", "F11"), pc_stroke::none()},
      {"F12, developer tools", plain("F12", "F12"), pc_stroke::none()},
      {"Shift alone", with_shift("Shift", "ShiftLeft"), pc_stroke::none()},
      {"a dead key", plain("Dead", "BracketLeft"), pc_stroke::none()},
      {"Unidentified", plain("Unidentified"), pc_stroke::none()},
      {"a character outside the code page", plain("\xE2\x82\xAC", "KeyE"), pc_stroke::none()},
      {"Alt with a key that is no letter or digit", with_alt(",", "Comma"), pc_stroke::none()},
      {"Alt with minus", with_alt("-", "Minus"), pc_stroke::none()},
      {"Alt with a keypad digit", with_alt("1", "Numpad1"), pc_stroke::none()},
      {"F0 is no key", plain("F0"), pc_stroke::none()},
      {"F13 is not on the PC", plain("F13"), pc_stroke::none()},
      {"empty", plain(""), pc_stroke::none()},
  };
  for (const key_case& c : cases) {
    EXPECT_EQ(translate_browser_key(c.event), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace hooves::web

/*
 * Checks how a browser's key event turns into the game's key strokes. The tables pair an event
 * with the stroke expected of translate_browser_key: the first covers mostly unmodified keys, the
 * second Alt, Ctrl and Shift, the third events that must give none. Small builders fill in the
 * event's modifier flags. The last test takes key names from the page's HTML and puts them through
 * the same function, so a button with an unknown name fails here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "platform/pc_keys.h"
#include "web/browser_keys.h"

namespace hooves::web {
namespace {

namespace keys = platform::pc_keys;
namespace scan = platform::pc_keys::scan;
using platform::key_stroke;

struct key_case {
  const char* what;
  browser_key event;
  key_stroke expected;
};

browser_key plain(std::string_view key, std::string_view code = "") {
  return {key, code};
}
// The flags after key and code go in the order Shift, Ctrl, Alt, Meta, so a builder has to spell
// out the false ones before its own.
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
  // The typed character decides, not the key's place: "z" with code KeyY gives 'z', and the 9 of
  // the keypad gives a plain '9'. The two characters beyond ASCII arrive as UTF-8 and leave as one
  // code page byte, é as 130 and £ as 156.
  const std::vector<key_case> cases = {
      {"Up", plain("ArrowUp", "ArrowUp"), key_stroke::extended(scan::up)},
      {"Down", plain("ArrowDown", "ArrowDown"), key_stroke::extended(scan::down)},
      {"Left", plain("ArrowLeft", "ArrowLeft"), key_stroke::extended(scan::left)},
      {"Right", plain("ArrowRight", "ArrowRight"), key_stroke::extended(scan::right)},
      {"Home", plain("Home", "Home"), key_stroke::extended(scan::home)},
      {"End", plain("End", "End"), key_stroke::extended(scan::end)},
      {"PgUp", plain("PageUp", "PageUp"), key_stroke::extended(scan::page_up)},
      {"PgDn", plain("PageDown", "PageDown"), key_stroke::extended(scan::page_down)},
      {"Insert", plain("Insert", "Insert"), key_stroke::extended(scan::insert)},
      {"Delete", plain("Delete", "Delete"), key_stroke::extended(scan::del)},
      {"Enter", plain("Enter", "Enter"), key_stroke::ordinary(keys::enter)},
      {"keypad Enter", plain("Enter", "NumpadEnter"), key_stroke::ordinary(keys::enter)},
      {"Esc", plain("Escape", "Escape"), key_stroke::ordinary(keys::escape)},
      {"F1", plain("F1", "F1"), key_stroke::extended(scan::f1)},
      {"F10", plain("F10", "F10"), key_stroke::extended(scan::f10)},
      {"Backspace", plain("Backspace", "Backspace"), key_stroke::ordinary(keys::backspace)},
      {"Tab", plain("Tab", "Tab"), key_stroke::ordinary(keys::tab)},
      {"Shift-Tab", with_shift("Tab", "Tab"), key_stroke::extended(scan::shift_tab)},
      {"Space", plain(" ", "Space"), key_stroke::ordinary(' ')},
      {"a", plain("a", "KeyA"), key_stroke::ordinary('a')},
      {"Shift-A", with_shift("A", "KeyA"), key_stroke::ordinary('A')},
      {"y", plain("y", "KeyY"), key_stroke::ordinary('y')},
      {"z on a German keyboard", plain("z", "KeyY"), key_stroke::ordinary('z')},
      {"0", plain("0", "Digit0"), key_stroke::ordinary('0')},
      {"9 on the keypad", plain("9", "Numpad9"), key_stroke::ordinary('9')},
      {"$", with_shift("$", "Digit4"), key_stroke::ordinary('$')},
      {"?", with_shift("?", "Slash"), key_stroke::ordinary('?')},
      {"e acute, in the code page", plain("\xC3\xA9", "Digit2"), key_stroke::ordinary(130)},
      {"pound sign, in the code page", with_shift("\xC2\xA3", "Digit3"), key_stroke::ordinary(156)},
  };
  for (const key_case& c : cases) {
    EXPECT_EQ(translate_browser_key(c.event), c.expected) << c.what;
  }
}

// Alt with a letter or digit is one extended key, numbered by the key's place on the PC.
TEST(BrowserKeys, ModifiedKeysAreOneExtendedKeyAsOnThePc) {
  // With Alt the code decides, so Alt-P gives 25 even where the Mac types π. Letters count along
  // the keyboard's rows, Q 16 to P 25, and digits run from 120 for 1 to 128 for 9, with 0 last at
  // 129. Ctrl and Alt together with a typed @ is AltGr, and there the character wins.
  const std::vector<key_case> cases = {
      {"Alt-A", with_alt("a", "KeyA"), key_stroke::extended(30)},
      {"Alt-Q", with_alt("q", "KeyQ"), key_stroke::extended(16)},
      {"Alt-M", with_alt("m", "KeyM"), key_stroke::extended(50)},
      {"Alt-Z", with_alt("z", "KeyZ"), key_stroke::extended(44)},
      {"Alt-P on a Mac, which types a character", with_alt("\xCF\x80", "KeyP"),
       key_stroke::extended(25)},
      {"Alt-1", with_alt("1", "Digit1"), key_stroke::extended(120)},
      {"Alt-9", with_alt("9", "Digit9"), key_stroke::extended(128)},
      {"Alt-0", with_alt("0", "Digit0"), key_stroke::extended(129)},
      {"Alt-Up", with_alt("ArrowUp", "ArrowUp"), key_stroke::extended(scan::alt_up)},
      {"Alt-PgDn", with_alt("PageDown", "PageDown"), key_stroke::extended(scan::alt_page_down)},
      {"Alt-F1", with_alt("F1", "F1"), key_stroke::extended(scan::alt_f1)},
      {"Ctrl-Left", with_ctrl("ArrowLeft"), key_stroke::extended(scan::ctrl_left)},
      {"Ctrl-End", with_ctrl("End"), key_stroke::extended(scan::ctrl_end)},
      {"Ctrl-F1", with_ctrl("F1"), key_stroke::extended(scan::ctrl_f1)},
      {"Shift-F1", with_shift("F1"), key_stroke::extended(scan::shift_f1)},
      {"Shift-Up, Shift ignored", with_shift("ArrowUp"), key_stroke::extended(scan::up)},
      {"Ctrl-Backspace", with_ctrl("Backspace"), key_stroke::ordinary(keys::ctrl_backspace)},
      {"AltGr-Q typing @", {"@", "KeyQ", false, true, true}, key_stroke::ordinary('@')},
  };
  for (const key_case& c : cases) {
    EXPECT_EQ(translate_browser_key(c.event), c.expected) << c.what;
  }
}

TEST(BrowserKeys, KeysTheGameHasNoCodeForStayTheBrowsers) {
  // Meta makes even an arrow none, though plain ArrowUp has a code. F0 and F13 lie just outside F1
  // to F12, and the keypad's 1 with Alt differs from Alt-1 in its code alone, Numpad1 against
  // Digit1.
  const std::vector<key_case> cases = {
      {"Ctrl-R, reload", with_ctrl("r", "KeyR"), key_stroke::none()},
      {"Ctrl-W, close", with_ctrl("w", "KeyW"), key_stroke::none()},
      {"Meta-Q", {"q", "KeyQ", false, false, false, true}, key_stroke::none()},
      {"Meta-Up", {"ArrowUp", "ArrowUp", false, false, false, true}, key_stroke::none()},
      {"F11, full screen", plain("F11", "F11"), key_stroke::none()},
      {"F12, developer tools", plain("F12", "F12"), key_stroke::none()},
      {"Shift alone", with_shift("Shift", "ShiftLeft"), key_stroke::none()},
      {"a dead key", plain("Dead", "BracketLeft"), key_stroke::none()},
      {"Unidentified", plain("Unidentified"), key_stroke::none()},
      {"a character outside the code page", plain("\xE2\x82\xAC", "KeyE"), key_stroke::none()},
      {"Alt with a key that is no letter or digit", with_alt(",", "Comma"), key_stroke::none()},
      {"Alt with minus", with_alt("-", "Minus"), key_stroke::none()},
      {"Alt with a keypad digit", with_alt("1", "Numpad1"), key_stroke::none()},
      {"F0 is no key", plain("F0"), key_stroke::none()},
      {"F13 is not on the PC", plain("F13"), key_stroke::none()},
      {"empty", plain(""), key_stroke::none()},
  };
  for (const key_case& c : cases) {
    EXPECT_EQ(translate_browser_key(c.event), c.expected) << c.what;
  }
}

// The key strip's buttons send the names the keyboard's events send, and the one key table
// turns them into the game's keys.
TEST(BrowserKeys, EveryButtonOfThePagesKeyStripIsAKeyTheGameReads) {
  std::ifstream page(HOOVES_PAGE_DIR "/page.html");
  ASSERT_TRUE(page) << "page.html";
  const std::string html{std::istreambuf_iterator<char>(page), std::istreambuf_iterator<char>()};
  // The re delimiter is needed because the pattern itself holds )", which would end a plain raw
  // string. An empty data-key also matches, and then fails below, since an empty name translates
  // to none.
  const std::regex button_key(R"re(data-key="([^"]*)")re");
  std::vector<std::string> names;
  // The iterator refers to both html and button_key, so they are named locals that outlive the
  // loop; a temporary in their place would dangle.
  for (auto found = std::sregex_iterator(html.begin(), html.end(), button_key);
       found != std::sregex_iterator(); ++found) {
    names.push_back((*found)[1].str());
  }
  // Without a match the loop below would pass having checked nothing.
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    // Only the name is given, with an empty code, so a button's key has to be recognised without
    // its place on the keyboard.
    EXPECT_NE(translate_browser_key(plain(name)), key_stroke::none()) << name;
  }
}

}  // namespace
}  // namespace hooves::web

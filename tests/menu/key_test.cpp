/*
 * Checks how keyboard characters become key values and how a yes/no question uses them. The
 * decoding tests hand codes straight to decode_key and decode_extended_key. The reading tests
 * queue strokes in a headless_game and look at how many characters were taken or are left. That
 * count matters because an extended stroke is two characters, and a second one left behind would
 * be read as the next key.
 */
#include <gtest/gtest.h>

#include <string>

#include "menu/key.h"
#include "platform/pc_keys.h"
#include "platform/platform_error.h"
#include "support/headless_game.h"

namespace hooves::menu {
namespace {

using namespace platform::pc_keys;

using testing::headless_game;

// The code is a character code in the table for decode_key and a scan code in the one for
// decode_extended_key.
struct key_case {
  const char* name;
  int code;
  key expected;
};

TEST(DecodeKey, OrdinaryCharacters) {
  // Control characters without a kind of their own stay characters: Ctrl-A and Ctrl-J come back as
  // chr, while Ctrl-C becomes break_. Codes 128 and 255 check that the upper half of the byte
  // range comes through unchanged.
  const key_case cases[] = {
      {"Enter", enter, key::of(key_kind::cr)},
      {"Esc", escape, key::of(key_kind::esc)},
      {"Ctrl-C", ctrl_c, key::of(key_kind::break_)},
      {"Backspace", backspace, key::of(key_kind::bs)},
      {"Ctrl-Backspace", ctrl_backspace, key::of(key_kind::ctrlbs)},
      {"Tab", tab, key::of(key_kind::tab)},
      {"letter a", 'a', key::chr('a')},
      {"capital Y", 'Y', key::chr('Y')},
      {"space", ' ', key::chr(' ')},
      {"Ctrl-A", ctrl('A'), key::chr(ctrl('A'))},
      {"Ctrl-J", ctrl('J'), key::chr(ctrl('J'))},
      {"code 128", 128, key::chr(128)},
      {"code 255", 255, key::chr(255)},
  };
  for (const auto& c : cases) {
    headless_game h;
    const auto character = static_cast<std::uint8_t>(c.code);
    EXPECT_EQ(decode_key(h.g, c.code, character), c.expected) << c.name;
    // The character is passed in as an argument, and none of these codes calls for another one.
    EXPECT_EQ(h.keys().taken(), 0u) << c.name << " must not read a second character";
  }
}

TEST(DecodeExtendedKey, EveryScanCode) {
  // Ctrl-End gives the same key as End, so a caller cannot tell the two apart. The codes just
  // below and above the F1 to F10 and Alt-F1 to Alt-F10 runs must give otherspec; an off-by-one in
  // either range would turn them into function keys.
  const key_case cases[] = {
      {"Shift-Tab", scan::shift_tab, key::of(key_kind::btab)},
      {"Up", scan::up, key::of(key_kind::up)},
      {"Down", scan::down, key::of(key_kind::down)},
      {"Left", scan::left, key::of(key_kind::lft)},
      {"Right", scan::right, key::of(key_kind::rgt)},
      {"Home", scan::home, key::of(key_kind::home)},
      {"End", scan::end, key::of(key_kind::end)},
      {"PgUp", scan::page_up, key::of(key_kind::pgup)},
      {"PgDn", scan::page_down, key::of(key_kind::pgdn)},
      {"Ctrl-Up", scan::ctrl_up, key::of(key_kind::ctrlup)},
      {"Ctrl-Down", scan::ctrl_down, key::of(key_kind::ctrldown)},
      {"Ctrl-Left", scan::ctrl_left, key::of(key_kind::ctrllft)},
      {"Ctrl-Right", scan::ctrl_right, key::of(key_kind::ctrlrgt)},
      {"Ctrl-End", scan::ctrl_end, key::of(key_kind::end)},
      {"Ctrl-PgUp", scan::ctrl_page_up, key::of(key_kind::ctrlpgup)},
      {"Ctrl-PgDn", scan::ctrl_page_down, key::of(key_kind::ctrlpgdn)},
      {"Ins", scan::insert, key::of(key_kind::ins)},
      {"Del", scan::del, key::of(key_kind::del)},
      {"F1", scan::f1, key::fkey(1)},
      {"F5", function_key(5), key::fkey(5)},
      {"F10", scan::f10, key::fkey(10)},
      {"Alt-F1", scan::alt_f1, key::altfkey(1)},
      {"Alt-F10", scan::alt_f10, key::altfkey(10)},
      {"F11", scan::f11, key::of(key_kind::otherspec)},
      {"F12", scan::f12, key::of(key_kind::otherspec)},
      {"Shift-F1", scan::shift_f1, key::of(key_kind::otherspec)},
      {"Ctrl-F1", scan::ctrl_f1, key::of(key_kind::otherspec)},
      {"Ctrl-Home", scan::ctrl_home, key::of(key_kind::otherspec)},
      {"below F1", scan::f1 - 1, key::of(key_kind::otherspec)},
      {"above F10", scan::f10 + 1, key::of(key_kind::otherspec)},
      {"below Alt-F1", scan::alt_f1 - 1, key::of(key_kind::otherspec)},
      {"above Alt-F10", scan::alt_f10 + 1, key::of(key_kind::otherspec)},
      {"scan code 0", 0, key::of(key_kind::otherspec)},
      {"scan code 255", 255, key::of(key_kind::otherspec)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(decode_extended_key(c.code), c.expected) << c.name;
}

TEST(ReadKeyKind, TakesOneStrokeOfOneOrTwoCharacters) {
  headless_game h;
  // Six characters are queued: two for F1, one for the letter, two for Ctrl-End and one for Enter.
  // The count is in characters, not strokes, so it stands at 2 after F1 and at 3 after the letter.
  h.keys().press_extended(scan::f1).type("a").press_extended(scan::ctrl_end).press(enter);
  EXPECT_EQ(read_key_kind(h.g), key::fkey(1));
  EXPECT_EQ(h.keys().taken(), 2u);
  EXPECT_EQ(read_key_kind(h.g), key::chr('a'));
  EXPECT_EQ(h.keys().taken(), 3u);
  EXPECT_EQ(read_key_kind(h.g), key::of(key_kind::end));
  EXPECT_EQ(read_key_kind(h.g), key::of(key_kind::cr));
  EXPECT_EQ(h.keys().left(), 0u);
  // Reading from an empty queue throws, so a test that queues too few strokes fails instead of
  // waiting.
  EXPECT_THROW(read_key_kind(h.g), platform::input_closed);
}

TEST(KeyEquality, ArgumentsCountOnlyForCharactersAndFunctionKeys) {
  EXPECT_EQ(key::chr('a'), key::chr('a'));
  EXPECT_NE(key::chr('a'), key::chr('b'));
  EXPECT_NE(key::fkey(1), key::fkey(2));
  EXPECT_NE(key::fkey(1), key::altfkey(1));
  EXPECT_NE(key::altfkey(3), key::altfkey(4));
  EXPECT_NE(key::of(key_kind::cr), key::of(key_kind::esc));
  // The argument 7 is ignored, since up is neither a character nor a function key.
  EXPECT_EQ(key::of(key_kind::up), (key{key_kind::up, 7}));
  // A character that carries Enter's code is still not the Enter key, because the kinds differ.
  EXPECT_NE(key::chr(enter), key::of(key_kind::cr));
}

TEST(DecodeExtendedKey, AltWithALetterOrDigitIsAKeyTheMenusDoNotKnow) {
  for (char typed : std::string("abcdefghijklmnopqrstuvwxyz0123456789")) {
    EXPECT_EQ(decode_extended_key(alt_scan(static_cast<char32_t>(typed))),
              key::of(key_kind::otherspec))
        << typed;
  }
  EXPECT_EQ(decode_extended_key(scan::no_pc_code), key::of(key_kind::otherspec));
}

TEST(AskYesNo, OnlyYesIsYesAndTheAnswerIsEchoed) {
  struct answer_case {
    const char* name;
    std::uint8_t code;
    char expected;
  };
  const answer_case cases[] = {
      {"y", 'y', 'y'},     {"Y", 'Y', 'y'},       {"n", 'n', 'n'},
      {"N", 'N', 'n'},     {"Enter", enter, 'n'}, {"Esc", escape, 'n'},
      {"x", 'x', 'n'},     {"space", ' ', 'n'},   {"Ctrl-Y", ctrl('Y'), 'n'},
      {"digit", '1', 'n'},
  };
  for (const auto& c : cases) {
    headless_game h;
    // The window is a single row at screen row 15. The prompt fills columns 0 to 6, so the echo
    // lands in column 7 and the cursor moves on to column 8. The cursor is counted from the
    // window's own corner, hence row 0.
    h.screen().open_window(14, 15, 0, "", 15, 0, 1, 40);
    h.screen().write_text(" Quit? ");
    h.keys().press(c.code);
    EXPECT_EQ(ask_yes_no(h.g), c.expected) << c.name;
    // What is echoed is the answer, not the key: Y shows as y, and Enter or x shows as n.
    EXPECT_EQ(h.screen().at(15, 7).character, c.expected) << c.name;
    EXPECT_EQ(h.screen().at(15, 7).attribute, 15) << c.name;
    EXPECT_EQ(h.screen().area_cursor(), (platform::position{0, 8})) << c.name;
  }
}

TEST(AskYesNo, AnExtendedKeyAnswersNoAndIsTakenWhole) {
  headless_game h;
  h.keys().press_extended(scan::up);
  EXPECT_EQ(ask_yes_no(h.g), 'n');
  // Both characters of the stroke must be gone, or the second would answer whatever is asked next.
  EXPECT_EQ(h.keys().left(), 0u);
}

TEST(AskYesNo, TheKeyboardHearsTheQuestionUntilItIsAnswered) {
  headless_game h;
  h.keys().press_extended(scan::f1);
  ask_yes_no(h.g);
  // The list holds the request in force at each character read. F1 is two characters, so yes_no
  // has to stand until the second one is in; only then does the request go back to any.
  EXPECT_EQ(h.keys().read_while,
            (std::vector<platform::key_request>{platform::key_request::yes_no,
                                                platform::key_request::yes_no}));
  EXPECT_EQ(h.keys().expected, platform::key_request::any);
}

}  // namespace
}  // namespace hooves::menu

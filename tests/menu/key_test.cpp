#include <gtest/gtest.h>

#include <string>

#include "menu/key.h"
#include "screen/platform_error.h"
#include "support/headless_game.h"

namespace hooves::menu {
namespace {

using testing::headless_game;

struct key_case {
  const char* name;
  int code;
  key expected;
};

TEST(DecodeKey, OrdinaryCharacters) {
  const key_case cases[] = {
      {"Enter", 13, key::of(key_kind::cr)},
      {"Esc", 27, key::of(key_kind::esc)},
      {"Ctrl-C", 3, key::of(key_kind::break_)},
      {"Backspace", 8, key::of(key_kind::bs)},
      {"Ctrl-Backspace", 127, key::of(key_kind::ctrlbs)},
      {"Tab", 9, key::of(key_kind::tab)},
      {"letter a", 'a', key::chr('a')},
      {"capital Y", 'Y', key::chr('Y')},
      {"space", ' ', key::chr(' ')},
      {"Ctrl-A", 1, key::chr(1)},
      {"Ctrl-J", 10, key::chr(10)},
      {"code 128", 128, key::chr(128)},
      {"code 255", 255, key::chr(255)},
  };
  for (const auto& c : cases) {
    headless_game h;
    const auto character = static_cast<std::uint8_t>(c.code);
    EXPECT_EQ(decode_key(h.g, c.code, character), c.expected) << c.name;
    EXPECT_EQ(h.keys().taken(), 0u) << c.name << " must not read a second character";
  }
}

TEST(DecodeExtendedKey, EveryScanCode) {
  const key_case cases[] = {
      {"Shift-Tab", 15, key::of(key_kind::btab)},
      {"Up", 72, key::of(key_kind::up)},
      {"Down", 80, key::of(key_kind::down)},
      {"Left", 75, key::of(key_kind::lft)},
      {"Right", 77, key::of(key_kind::rgt)},
      {"Home", 71, key::of(key_kind::home)},
      {"End", 79, key::of(key_kind::end)},
      {"PgUp", 73, key::of(key_kind::pgup)},
      {"PgDn", 81, key::of(key_kind::pgdn)},
      {"Ctrl-Up", 141, key::of(key_kind::ctrlup)},
      {"Ctrl-Down", 145, key::of(key_kind::ctrldown)},
      {"Ctrl-Left", 115, key::of(key_kind::ctrllft)},
      {"Ctrl-Right", 116, key::of(key_kind::ctrlrgt)},
      {"Ctrl-End", 117, key::of(key_kind::end)},
      {"Ctrl-PgUp", 132, key::of(key_kind::ctrlpgup)},
      {"Ctrl-PgDn", 118, key::of(key_kind::ctrlpgdn)},
      {"Ins", 82, key::of(key_kind::ins)},
      {"Del", 83, key::of(key_kind::del)},
      {"F1", 59, key::fkey(1)},
      {"F5", 63, key::fkey(5)},
      {"F10", 68, key::fkey(10)},
      {"Alt-F1", 104, key::altfkey(1)},
      {"Alt-F10", 113, key::altfkey(10)},
      {"F11", 133, key::of(key_kind::otherspec)},
      {"F12", 134, key::of(key_kind::otherspec)},
      {"Shift-F1", 84, key::of(key_kind::otherspec)},
      {"Ctrl-F1", 94, key::of(key_kind::otherspec)},
      {"Ctrl-Home", 119, key::of(key_kind::otherspec)},
      {"below F1", 58, key::of(key_kind::otherspec)},
      {"above F10", 69, key::of(key_kind::otherspec)},
      {"below Alt-F1", 103, key::of(key_kind::otherspec)},
      {"above Alt-F10", 114, key::of(key_kind::otherspec)},
      {"scan code 0", 0, key::of(key_kind::otherspec)},
      {"scan code 255", 255, key::of(key_kind::otherspec)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(decode_extended_key(c.code), c.expected) << c.name;
}

TEST(ReadKeyKind, TakesOneStrokeOfOneOrTwoCharacters) {
  headless_game h;
  h.keys().press_extended(59).type("a").press_extended(117).press(13);
  EXPECT_EQ(read_key_kind(h.g), key::fkey(1));
  EXPECT_EQ(h.keys().taken(), 2u);
  EXPECT_EQ(read_key_kind(h.g), key::chr('a'));
  EXPECT_EQ(h.keys().taken(), 3u);
  EXPECT_EQ(read_key_kind(h.g), key::of(key_kind::end));
  EXPECT_EQ(read_key_kind(h.g), key::of(key_kind::cr));
  EXPECT_EQ(h.keys().left(), 0u);
  EXPECT_THROW(read_key_kind(h.g), screen::input_closed);
}

TEST(KeyEquality, ArgumentsCountOnlyForCharactersAndFunctionKeys) {
  EXPECT_EQ(key::chr('a'), key::chr('a'));
  EXPECT_NE(key::chr('a'), key::chr('b'));
  EXPECT_NE(key::fkey(1), key::fkey(2));
  EXPECT_NE(key::fkey(1), key::altfkey(1));
  EXPECT_NE(key::altfkey(3), key::altfkey(4));
  EXPECT_NE(key::of(key_kind::cr), key::of(key_kind::esc));
  EXPECT_EQ(key::of(key_kind::up), (key{key_kind::up, 7}));
  EXPECT_NE(key::chr(13), key::of(key_kind::cr));
}

TEST(AskYesNo, OnlyYesIsYesAndTheAnswerIsEchoed) {
  struct answer_case {
    const char* name;
    std::uint8_t code;
    char expected;
  };
  const answer_case cases[] = {
      {"y", 'y', 'y'},     {"Y", 'Y', 'y'},     {"n", 'n', 'n'}, {"N", 'N', 'n'},
      {"Enter", 13, 'n'},  {"Esc", 27, 'n'},    {"x", 'x', 'n'}, {"space", ' ', 'n'},
      {"Ctrl-Y", 25, 'n'}, {"digit", '1', 'n'},
  };
  for (const auto& c : cases) {
    headless_game h;
    h.screen().open_window(14, 15, 0, "", 15, 0, 1, 40);
    h.screen().write_text(" Quit? ");
    h.keys().press(c.code);
    EXPECT_EQ(ask_yes_no(h.g), c.expected) << c.name;
    EXPECT_EQ(h.screen().at(15, 7).character, c.expected) << c.name;
    EXPECT_EQ(h.screen().at(15, 7).attribute, 15) << c.name;
    EXPECT_EQ(h.screen().area_cursor(), (screen::position{0, 8})) << c.name;
  }
}

TEST(AskYesNo, AnExtendedKeyAnswersNoAndIsTakenWhole) {
  headless_game h;
  h.keys().press_extended(72);
  EXPECT_EQ(ask_yes_no(h.g), 'n');
  EXPECT_EQ(h.keys().left(), 0u);
}

}  // namespace
}  // namespace hooves::menu

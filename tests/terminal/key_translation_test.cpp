/*
 * Checks the way from terminal input to the PC key codes that the game reads. translate_key and
 * translate_character each turn one value into a key_stroke with the help of a key_table, and two
 * lists supply the scan codes of raw sequences and of extended key names. key_translator adds
 * memory between values: it joins UTF-8 bytes into characters and tells Esc from Alt. A key_stroke
 * is empty, one ordinary code, or a 0 followed by a scan code.
 */
#include "terminal/key_translation.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hooves::terminal {
namespace {

using namespace platform::pc_keys;

// Turns a stroke into text so that a failed comparison prints its codes: an ordinary 13 gives "13"
// and an extended 72 gives "0 72". A length of 2 is taken to mean the 0 prefix and a scan code.
std::string describe(const key_stroke& key) {
  if (key.length == 0) return "nothing";
  if (key.length == 1) return std::to_string(key.codes[0]);
  return "0 " + std::to_string(key.codes[1]);
}

struct key_case {
  const char* name;
  int ncurses_key;
  key_stroke expected;
};

TEST(KeyTranslation, CursesKeyCodesBecomePcScanCodes) {
  // The table stays at its defaults, so these keys must translate without entries added to
  // scan_codes.
  const key_table table;
  // Function keys come in blocks of twelve: 1 to 12 plain, then Shift, Ctrl, Ctrl-Shift and Alt.
  // So KEY_F(22) is 22 - 12 = 10, Shift-F10, and KEY_F(58) is 58 - 48 = 10, Alt-F10. The
  // Ctrl-Shift block gives the Ctrl codes, and 61 falls past the last block.
  const key_case cases[] = {
      {"Up", KEY_UP, key_stroke::extended(scan::up)},
      {"Down", KEY_DOWN, key_stroke::extended(scan::down)},
      {"Left", KEY_LEFT, key_stroke::extended(scan::left)},
      {"Right", KEY_RIGHT, key_stroke::extended(scan::right)},
      {"Home", KEY_HOME, key_stroke::extended(scan::home)},
      {"End", KEY_END, key_stroke::extended(scan::end)},
      {"PgUp", KEY_PPAGE, key_stroke::extended(scan::page_up)},
      {"PgDn", KEY_NPAGE, key_stroke::extended(scan::page_down)},
      {"Ins", KEY_IC, key_stroke::extended(scan::insert)},
      {"Del", KEY_DC, key_stroke::extended(scan::del)},
      {"Shift-Tab", KEY_BTAB, key_stroke::extended(scan::shift_tab)},
      {"F1", KEY_F(1), key_stroke::extended(scan::f1)},
      {"F10", KEY_F(10), key_stroke::extended(scan::f10)},
      {"F11", KEY_F(11), key_stroke::extended(scan::f11)},
      {"F12", KEY_F(12), key_stroke::extended(scan::f12)},
      {"Shift-F1", KEY_F(13), key_stroke::extended(scan::shift_f1)},
      {"Shift-F10", KEY_F(22), key_stroke::extended(scan::shift_f10)},
      {"Shift-F12", KEY_F(24), key_stroke::extended(scan::shift_f12)},
      {"Ctrl-F1", KEY_F(25), key_stroke::extended(scan::ctrl_f1)},
      {"Ctrl-F10", KEY_F(34), key_stroke::extended(scan::ctrl_f10)},
      {"Ctrl-Shift-F1", KEY_F(37), key_stroke::extended(scan::ctrl_f1)},
      {"Alt-F1", KEY_F(49), key_stroke::extended(scan::alt_f1)},
      {"Alt-F10", KEY_F(58), key_stroke::extended(scan::alt_f10)},
      {"Alt-F12", KEY_F(60), key_stroke::extended(scan::alt_f12)},
      {"F61, beyond any PC key", KEY_F(61), key_stroke::none()},
      {"Shift-Left is Left", KEY_SLEFT, key_stroke::extended(scan::left)},
      {"Shift-Up is Up", KEY_SR, key_stroke::extended(scan::up)},
      {"keypad top left is Home", KEY_A1, key_stroke::extended(scan::home)},
      {"keypad bottom right is PgDn", KEY_C3, key_stroke::extended(scan::page_down)},
      {"keypad Enter", KEY_ENTER, key_stroke::ordinary(enter)},
      {"Backspace from terminfo", KEY_BACKSPACE, key_stroke::ordinary(backspace)},
      {"mouse", KEY_MOUSE, key_stroke::none()},
      {"one of our own codes", own_key_base + scan::ctrl_up, key_stroke::extended(scan::ctrl_up)},
  };
  for (const key_case& c : cases) {
    EXPECT_EQ(describe(translate_key(c.ncurses_key, table)), describe(c.expected)) << c.name;
  }
}

TEST(KeyTranslation, ExtendedNamesGoThroughTheTableLearntAtStartUp) {
  key_table table;
  // ncurses hands out codes above KEY_MAX for extended names while the program runs, so they have
  // to be looked up in a table and cannot be compile-time constants. The numbers here are only
  // examples.
  table.scan_codes = {{574, scan::ctrl_up}, {553, scan::ctrl_left}, {538, scan::ctrl_end}};
  EXPECT_EQ(translate_key(574, table), key_stroke::extended(scan::ctrl_up));
  EXPECT_EQ(translate_key(553, table), key_stroke::extended(scan::ctrl_left));
  EXPECT_EQ(translate_key(538, table), key_stroke::extended(scan::ctrl_end));
  // 575 has no entry, and its neighbour 574 must not stand in for it.
  EXPECT_EQ(translate_key(575, table), key_stroke::none());
}

struct character_case {
  const char* name;
  char32_t character;
  key_stroke expected;
};

TEST(KeyTranslation, CharactersBecomeTheirCodePageCodes) {
  const key_table table;  // Backspace sends 127
  // Carriage return and line feed both become Enter. Ctrl-Space arrives as 0 and has to leave as
  // an extended key, because a lone 0 would announce a scan code. A character outside the code
  // page gives no key at all, not a substitute.
  const character_case cases[] = {
      {"letter", U'a', key_stroke::ordinary('a')},
      {"space", U' ', key_stroke::ordinary(' ')},
      {"Enter", U'\r', key_stroke::ordinary(enter)},
      {"Enter sent as line feed", U'\n', key_stroke::ordinary(enter)},
      {"Esc", U'\x1b', key_stroke::ordinary(escape)},
      {"Tab", U'\t', key_stroke::ordinary(tab)},
      {"Ctrl-A", 1, key_stroke::ordinary(ctrl('A'))},
      {"Backspace", ascii_delete, key_stroke::ordinary(backspace)},
      {"Ctrl-Backspace", ascii_backspace, key_stroke::ordinary(ctrl_backspace)},
      {"Ctrl-Space", 0, key_stroke::extended(scan::ctrl_two)},
      {"e acute", U'\u00E9', key_stroke::ordinary(130)},
      {"pound sign", U'\u00A3', key_stroke::ordinary(156)},
      {"smiling face", U'\u263A', key_stroke::ordinary(1)},
      {"a character the code page lacks", U'\u4E2D', key_stroke::none()},
  };
  for (const character_case& c : cases) {
    EXPECT_EQ(describe(translate_character(c.character, table)), describe(c.expected)) << c.name;
  }
}

TEST(KeyTranslation, ATerminalWhoseBackspaceSendsEightSwapsTheTwo) {
  key_table table;
  // This field holds the byte that the Backspace key sends, and the other one of 8 and 127 then
  // means Ctrl-Backspace. With the default of 127 the table above expects the opposite pairing.
  table.backspace = ascii_backspace;
  EXPECT_EQ(translate_character(ascii_backspace, table), key_stroke::ordinary(backspace));
  EXPECT_EQ(translate_character(ascii_delete, table), key_stroke::ordinary(ctrl_backspace));
}

TEST(KeyTranslation, CommonSequencesCoverTheKeysTheGameKnows) {
  struct sequence_case {
    const char* bytes;
    std::uint8_t scan;
  };
  // In the forms with a semicolon the number after it is the modifier: 2 is Shift, 3 Alt and 5
  // Ctrl. Shift-Up has no code of its own here and counts as Up. Terminals differ, so one key may
  // need several entries: F1 appears as ESC O P, ESC [11~ and ESC [[A.
  const sequence_case cases[] = {
      {"\x1b[A", scan::up},
      {"\x1bOB", scan::down},
      {"\x1b[1;5A", scan::ctrl_up},
      {"\x1b[1;5B", scan::ctrl_down},
      {"\x1b[1;5D", scan::ctrl_left},
      {"\x1b[1;5C", scan::ctrl_right},
      {"\x1b[1;5F", scan::ctrl_end},
      {"\x1b[1;5H", scan::ctrl_home},
      {"\x1b[5;5~", scan::ctrl_page_up},
      {"\x1b[6;5~", scan::ctrl_page_down},
      {"\x1b[1;2A", scan::up},
      {"\x1b[1;3A", scan::alt_up},
      {"\x1b[1~", scan::home},
      {"\x1b[4~", scan::end},
      {"\x1bOH", scan::home},
      {"\x1b[F", scan::end},
      {"\x1b[2~", scan::insert},
      {"\x1b[3~", scan::del},
      {"\x1bOP", scan::f1},
      {"\x1b[11~", scan::f1},
      {"\x1b[[A", scan::f1},
      {"\x1b[[E", function_key(5)},
      {"\x1b[21~", scan::f10},
      {"\x1b[23~", scan::f11},
      {"\x1b[24~", scan::f12},
      {"\x1b[1;2P", scan::shift_f1},
      {"\x1b[1;5P", scan::ctrl_f1},
      {"\x1b[1;3P", scan::alt_f1},
      {"\x1b[21;3~", scan::alt_f10},
      {"\x1b[Z", scan::shift_tab},
      {"\x1bOa", scan::ctrl_up},
      {"\x1b[5^", scan::ctrl_page_up},
  };
  const std::vector<key_sequence> sequences = common_key_sequences();
  for (const sequence_case& c : cases) {
    const auto found = std::find_if(sequences.begin(), sequences.end(),
                                    [&c](const key_sequence& s) { return s.bytes == c.bytes; });
    // The assertion ends the test before an end iterator is dereferenced. Adding 1 skips the ESC,
    // so that a failure message does not send a live sequence to the terminal.
    ASSERT_NE(found, sequences.end()) << "missing " << (c.bytes + 1);
    EXPECT_EQ(found->scan_code, c.scan) << (c.bytes + 1);
  }
}

TEST(KeyTranslation, NoSequenceIsListedTwice) {
  const std::vector<key_sequence> sequences = common_key_sequences();
  for (std::size_t i = 0; i < sequences.size(); ++i) {
    // Starting at i + 1 compares each pair once and no entry with itself. A repeated sequence
    // could carry two scan codes, and the search in the test above would see only the first.
    for (std::size_t j = i + 1; j < sequences.size(); ++j) {
      EXPECT_NE(sequences[i].bytes, sequences[j].bytes) << (sequences[i].bytes.c_str() + 1);
    }
  }
}

TEST(KeyTranslation, ExtendedNamesCarryTheirModifiers) {
  struct name_case {
    const char* name;
    std::uint8_t scan;
  };
  // The digit that ends a name is its modifier: 3 is Alt, 4 Alt-Shift, 5 Ctrl and 6 Ctrl-Shift.
  // Shift changes nothing in these results, so kDC6 is Ctrl-Del, kIC4 is Alt-Ins and kUP, which is
  // Shift-Up, is plain Up.
  const name_case cases[] = {
      {"kUP5", scan::ctrl_up},       {"kDN5", scan::ctrl_down},       {"kLFT5", scan::ctrl_left},
      {"kRIT5", scan::ctrl_right},   {"kEND5", scan::ctrl_end},       {"kHOM5", scan::ctrl_home},
      {"kPRV5", scan::ctrl_page_up}, {"kNXT5", scan::ctrl_page_down}, {"kUP", scan::up},
      {"kUP3", scan::alt_up},        {"kDC6", scan::ctrl_del},        {"kIC4", scan::alt_insert}};
  const std::vector<named_key> names = extended_key_names();
  for (const name_case& c : cases) {
    const auto found = std::find_if(names.begin(), names.end(),
                                    [&c](const named_key& n) { return n.name == c.name; });
    ASSERT_NE(found, names.end()) << c.name;
    EXPECT_EQ(found->scan_code, c.scan) << c.name;
  }
}

// Feeds the values one by one and keeps only strokes that hold a key, so the early bytes of a
// character and refused bytes leave no entry. The translator is taken by reference because a
// character begun before the call may be finished in it.
std::vector<key_stroke> feed_all(key_translator& translator, const std::vector<int>& values) {
  std::vector<key_stroke> keys;
  for (int value : values) {
    const key_stroke key = translator.feed(value);
    if (key.length != 0) keys.push_back(key);
  }
  return keys;
}

TEST(KeyTranslation, Utf8BytesAreAssembledIntoOneKey) {
  struct utf8_case {
    const char* name;
    std::vector<int> bytes;
    std::vector<key_stroke> expected;
  };
  // C3 A9 decodes to (3 << 6) | 0x29 = 0xE9, which is é, code 130. Simple arithmetic would turn C1
  // 81 into 0x41, ED A0 80 into the surrogate 0xD800 and F4 90 80 80 into 0x110000, one past the
  // last code point; all three must give nothing. The letter after a bad sequence shows that
  // reading recovers and that the byte which cut a character short is not lost.
  const utf8_case cases[] = {
      {"e acute", {0xC3, 0xA9}, {key_stroke::ordinary(130)}},
      {"smiling face", {0xE2, 0x98, 0xBA}, {key_stroke::ordinary(1)}},
      {"stray continuation byte", {0xA9, 'x'}, {key_stroke::ordinary('x')}},
      {"invalid lead byte", {0xFF, 'x'}, {key_stroke::ordinary('x')}},
      {"cut short by a letter",
       {0xC3, 'x', 0xC3, 0xA9},
       {key_stroke::ordinary('x'), key_stroke::ordinary(130)}},
      {"cut short by a key code", {0xE2, 0x98, KEY_UP}, {key_stroke::extended(scan::up)}},
      {"overlong form", {0xC1, 0x81, 'y'}, {key_stroke::ordinary('y')}},
      {"surrogate", {0xED, 0xA0, 0x80, 'z'}, {key_stroke::ordinary('z')}},
      {"beyond Unicode", {0xF4, 0x90, 0x80, 0x80, 'w'}, {key_stroke::ordinary('w')}},
      {"four bytes the code page lacks",
       {0xF0, 0x9F, 0x90, 0x8E, 'v'},
       {key_stroke::ordinary('v')}},
  };
  for (const utf8_case& c : cases) {
    // Each case gets a new translator, so bytes left pending by one cannot change the next.
    key_translator translator(key_table{}, true);
    const std::vector<key_stroke> got = feed_all(translator, c.bytes);
    // The sizes must agree before the loop indexes both lists.
    ASSERT_EQ(got.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(describe(got[i]), describe(c.expected[i])) << c.name << ", key " << i;
    }
  }
}

TEST(KeyTranslation, WithoutUtf8HighBytesAreLatinOne) {
  key_translator translator(key_table{}, false);
  // In Latin-1 the byte is the code point, so é comes out at once. In UTF-8 mode 0xE9 would open a
  // three-byte character and give no key yet.
  EXPECT_EQ(translator.feed(0xE9), key_stroke::ordinary(130));
  EXPECT_EQ(translator.feed(0xA3), key_stroke::ordinary(156));
}

TEST(KeyTranslation, EscWithALetterOrDigitInOneReadIsAltAndWithAnythingElseTwoStrokes) {
  struct escape_case {
    const char* name;
    std::vector<int> same_read;  // what came within the Esc delay, one wgetch at a time
    std::vector<int> later;      // what wgetch gave after it
    std::vector<key_stroke> expected;
  };
  const key_stroke escape_key = key_stroke::ordinary(escape);
  // Only a letter or digit joins the Esc before it, and upper and lower case give the same Alt
  // key. Anything else leaves Esc as a stroke of its own, even when the next value gives no key,
  // as the mouse does. A second Esc starts the choice again, so 1B 1B y is Esc and then Alt-y.
  const escape_case cases[] = {
      {"Esc alone", {}, {}, {escape_key}},
      {"Alt-y", {'y'}, {}, {key_stroke::extended(alt_scan(U'y'))}},
      {"Alt-Shift-Y", {'Y'}, {}, {key_stroke::extended(alt_scan(U'y'))}},
      {"Alt-x", {'x'}, {}, {key_stroke::extended(alt_scan(U'x'))}},
      {"Alt-1", {'1'}, {}, {key_stroke::extended(alt_scan(U'1'))}},
      {"Esc and [", {'['}, {}, {escape_key, key_stroke::ordinary('[')}},
      {"Esc Esc", {0x1B}, {}, {escape_key, escape_key}},
      {"Esc Esc Esc", {0x1B, 0x1B}, {}, {escape_key, escape_key, escape_key}},
      {"Esc and then Alt-y", {0x1B, 'y'}, {}, {escape_key, key_stroke::extended(alt_scan(U'y'))}},
      {"Esc and Up", {KEY_UP}, {}, {escape_key, key_stroke::extended(scan::up)}},
      {"Esc and Enter", {'\r'}, {}, {escape_key, key_stroke::ordinary(enter)}},
      {"Esc and F1", {KEY_F(1)}, {}, {escape_key, key_stroke::extended(scan::f1)}},
      {"Esc and e acute: the character is whole",
       {0xC3},
       {0xA9, 'z'},
       {escape_key, key_stroke::ordinary(130), key_stroke::ordinary('z')}},
      {"Esc and a key the PC lacks", {KEY_MOUSE}, {}, {escape_key}},
  };
  for (const escape_case& c : cases) {
    key_translator translator(key_table{}, true);
    std::size_t next = 0;
    // The first Esc counts as read already, so same_read holds only what follows it. The lambda
    // plays the part of wgetch with a time limit: an empty optional says that nothing more came in
    // time.
    std::vector<key_stroke> got = translator.after_escape([&]() -> std::optional<int> {
      if (next == c.same_read.size()) return std::nullopt;
      return c.same_read[next++];
    });
    // The lambda does not move next once the values run out, so extra calls do no harm to this
    // count. For three Escs, next must reach 2.
    EXPECT_EQ(next, c.same_read.size()) << c.name << ": not all of the read was taken";
    // The same translator carries on here. In the é case after_escape takes 0xC3 and feed gets
    // 0xA9, so the half-read character must last from one call to the other.
    const std::vector<key_stroke> rest = feed_all(translator, c.later);
    got.insert(got.end(), rest.begin(), rest.end());
    ASSERT_EQ(got.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(describe(got[i]), describe(c.expected[i])) << c.name << ", key " << i;
    }
  }
}

TEST(KeyTranslation, AnEscCutsAHalfTypedCharacterShort) {
  key_translator translator(key_table{}, true);
  // 0xC3 opens a two-byte character, so there is no key to give yet.
  EXPECT_EQ(translator.feed(0xC3), key_stroke::none());
  // An empty optional at the first call means a lone Esc, which must come out by itself and drop
  // the pending 0xC3.
  EXPECT_EQ(translator.after_escape([] { return std::optional<int>{}; }),
            std::vector<key_stroke>{key_stroke::ordinary(escape)});
  // The byte that would have finished the character is a stray byte now.
  EXPECT_EQ(translator.feed(0xA9), key_stroke::none());
  // A letter straight after the stray byte comes out whole, so nothing was left pending.
  EXPECT_EQ(translator.feed('a'), key_stroke::ordinary('a'));
}

TEST(KeyTranslation, EveryByteValueGivesAtMostOneWellFormedKey) {
  // A NUL alone would read as the start of an extended key, so it must never come out bare.
  for (int value = 0; value < 256; ++value) {
    const key_stroke key = translate_key(value, key_table{});
    // A length of 0 needs no check, since a value may give no key.
    if (key.length == 1) {
      EXPECT_NE(key.codes[0], 0) << value;
    } else if (key.length == 2) {
      EXPECT_NE(key.codes[1], 0) << value;
    }
  }
}

}  // namespace
}  // namespace hooves::terminal

#include "screen/terminal/key_translation.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hooves::terminal {
namespace {

std::string describe(const pc_key& key) {
  if (key.length == 0) return "nothing";
  if (key.length == 1) return std::to_string(key.codes[0]);
  return "0 " + std::to_string(key.codes[1]);
}

struct key_case {
  const char* name;
  int ncurses_key;
  pc_key expected;
};

TEST(KeyTranslation, CursesKeyCodesBecomePcScanCodes) {
  const key_table table;
  const key_case cases[] = {
      {"Up", KEY_UP, pc_key::extended(72)},
      {"Down", KEY_DOWN, pc_key::extended(80)},
      {"Left", KEY_LEFT, pc_key::extended(75)},
      {"Right", KEY_RIGHT, pc_key::extended(77)},
      {"Home", KEY_HOME, pc_key::extended(71)},
      {"End", KEY_END, pc_key::extended(79)},
      {"PgUp", KEY_PPAGE, pc_key::extended(73)},
      {"PgDn", KEY_NPAGE, pc_key::extended(81)},
      {"Ins", KEY_IC, pc_key::extended(82)},
      {"Del", KEY_DC, pc_key::extended(83)},
      {"Shift-Tab", KEY_BTAB, pc_key::extended(15)},
      {"F1", KEY_F(1), pc_key::extended(59)},
      {"F10", KEY_F(10), pc_key::extended(68)},
      {"F11", KEY_F(11), pc_key::extended(133)},
      {"F12", KEY_F(12), pc_key::extended(134)},
      {"Shift-F1", KEY_F(13), pc_key::extended(84)},
      {"Shift-F10", KEY_F(22), pc_key::extended(93)},
      {"Shift-F12", KEY_F(24), pc_key::extended(136)},
      {"Ctrl-F1", KEY_F(25), pc_key::extended(94)},
      {"Ctrl-F10", KEY_F(34), pc_key::extended(103)},
      {"Ctrl-Shift-F1", KEY_F(37), pc_key::extended(94)},
      {"Alt-F1", KEY_F(49), pc_key::extended(104)},
      {"Alt-F10", KEY_F(58), pc_key::extended(113)},
      {"Alt-F12", KEY_F(60), pc_key::extended(140)},
      {"F61, beyond any PC key", KEY_F(61), pc_key::none()},
      {"Shift-Left is Left", KEY_SLEFT, pc_key::extended(75)},
      {"Shift-Up is Up", KEY_SR, pc_key::extended(72)},
      {"keypad top left is Home", KEY_A1, pc_key::extended(71)},
      {"keypad bottom right is PgDn", KEY_C3, pc_key::extended(81)},
      {"keypad Enter", KEY_ENTER, pc_key::ordinary(13)},
      {"Backspace from terminfo", KEY_BACKSPACE, pc_key::ordinary(8)},
      {"mouse", KEY_MOUSE, pc_key::none()},
      {"one of our own codes", own_key_base + 141, pc_key::extended(141)},
  };
  for (const key_case& c : cases) {
    EXPECT_EQ(describe(translate_key(c.ncurses_key, table)), describe(c.expected)) << c.name;
  }
}

TEST(KeyTranslation, ExtendedNamesGoThroughTheTableLearntAtStartUp) {
  key_table table;
  table.scan_codes = {{574, 141}, {553, 115}, {538, 117}};
  EXPECT_EQ(translate_key(574, table), pc_key::extended(141));
  EXPECT_EQ(translate_key(553, table), pc_key::extended(115));
  EXPECT_EQ(translate_key(538, table), pc_key::extended(117));
  EXPECT_EQ(translate_key(575, table), pc_key::none());
}

struct character_case {
  const char* name;
  char32_t character;
  pc_key expected;
};

TEST(KeyTranslation, CharactersBecomeTheirCodePageCodes) {
  const key_table table;  // Backspace sends 127
  const character_case cases[] = {
      {"letter", U'a', pc_key::ordinary('a')},
      {"space", U' ', pc_key::ordinary(' ')},
      {"Enter", U'\r', pc_key::ordinary(13)},
      {"Enter sent as line feed", U'\n', pc_key::ordinary(13)},
      {"Esc", 27, pc_key::ordinary(27)},
      {"Tab", U'\t', pc_key::ordinary(9)},
      {"Ctrl-A", 1, pc_key::ordinary(1)},
      {"Backspace", 127, pc_key::ordinary(8)},
      {"Ctrl-Backspace", 8, pc_key::ordinary(127)},
      {"Ctrl-Space", 0, pc_key::extended(3)},
      {"e acute", U'\u00E9', pc_key::ordinary(130)},
      {"pound sign", U'\u00A3', pc_key::ordinary(156)},
      {"smiling face", U'\u263A', pc_key::ordinary(1)},
      {"a character the code page lacks", U'\u4E2D', pc_key::none()},
  };
  for (const character_case& c : cases) {
    EXPECT_EQ(describe(translate_character(c.character, table)), describe(c.expected)) << c.name;
  }
}

TEST(KeyTranslation, ATerminalWhoseBackspaceSendsEightSwapsTheTwo) {
  key_table table;
  table.backspace = 8;
  EXPECT_EQ(translate_character(8, table), pc_key::ordinary(8));
  EXPECT_EQ(translate_character(127, table), pc_key::ordinary(127));
}

TEST(KeyTranslation, CommonSequencesCoverTheKeysTheGameKnows) {
  struct sequence_case {
    const char* bytes;
    int scan;
  };
  const sequence_case cases[] = {
      {"\x1b[A", 72},      {"\x1bOB", 80},     {"\x1b[1;5A", 141}, {"\x1b[1;5B", 145},
      {"\x1b[1;5D", 115},  {"\x1b[1;5C", 116}, {"\x1b[1;5F", 117}, {"\x1b[1;5H", 119},
      {"\x1b[5;5~", 132},  {"\x1b[6;5~", 118}, {"\x1b[1;2A", 72},  {"\x1b[1;3A", 152},
      {"\x1b[1~", 71},     {"\x1b[4~", 79},    {"\x1bOH", 71},     {"\x1b[F", 79},
      {"\x1b[2~", 82},     {"\x1b[3~", 83},    {"\x1bOP", 59},     {"\x1b[11~", 59},
      {"\x1b[[A", 59},     {"\x1b[[E", 63},    {"\x1b[21~", 68},   {"\x1b[23~", 133},
      {"\x1b[24~", 134},   {"\x1b[1;2P", 84},  {"\x1b[1;5P", 94},  {"\x1b[1;3P", 104},
      {"\x1b[21;3~", 113}, {"\x1b[Z", 15},     {"\x1bOa", 141},    {"\x1b[5^", 132},
  };
  const std::vector<key_sequence> sequences = common_key_sequences();
  for (const sequence_case& c : cases) {
    const auto found = std::find_if(sequences.begin(), sequences.end(),
                                    [&c](const key_sequence& s) { return s.bytes == c.bytes; });
    ASSERT_NE(found, sequences.end()) << "missing " << (c.bytes + 1);
    EXPECT_EQ(found->scan_code, c.scan) << (c.bytes + 1);
  }
}

TEST(KeyTranslation, NoSequenceIsListedTwice) {
  const std::vector<key_sequence> sequences = common_key_sequences();
  for (std::size_t i = 0; i < sequences.size(); ++i) {
    for (std::size_t j = i + 1; j < sequences.size(); ++j) {
      EXPECT_NE(sequences[i].bytes, sequences[j].bytes) << (sequences[i].bytes.c_str() + 1);
    }
  }
}

TEST(KeyTranslation, ExtendedNamesCarryTheirModifiers) {
  struct name_case {
    const char* name;
    int scan;
  };
  const name_case cases[] = {{"kUP5", 141},  {"kDN5", 145},  {"kLFT5", 115}, {"kRIT5", 116},
                             {"kEND5", 117}, {"kHOM5", 119}, {"kPRV5", 132}, {"kNXT5", 118},
                             {"kUP", 72},    {"kUP3", 152},  {"kDC6", 147},  {"kIC4", 162}};
  const std::vector<named_key> names = extended_key_names();
  for (const name_case& c : cases) {
    const auto found = std::find_if(names.begin(), names.end(),
                                    [&c](const named_key& n) { return n.name == c.name; });
    ASSERT_NE(found, names.end()) << c.name;
    EXPECT_EQ(found->scan_code, c.scan) << c.name;
  }
}

std::vector<pc_key> feed_all(key_translator& translator, const std::vector<int>& values) {
  std::vector<pc_key> keys;
  for (int value : values) {
    const pc_key key = translator.feed(value);
    if (key.length != 0) keys.push_back(key);
  }
  return keys;
}

TEST(KeyTranslation, Utf8BytesAreAssembledIntoOneKey) {
  struct utf8_case {
    const char* name;
    std::vector<int> bytes;
    std::vector<pc_key> expected;
  };
  const utf8_case cases[] = {
      {"e acute", {0xC3, 0xA9}, {pc_key::ordinary(130)}},
      {"smiling face", {0xE2, 0x98, 0xBA}, {pc_key::ordinary(1)}},
      {"stray continuation byte", {0xA9, 'x'}, {pc_key::ordinary('x')}},
      {"invalid lead byte", {0xFF, 'x'}, {pc_key::ordinary('x')}},
      {"cut short by a letter",
       {0xC3, 'x', 0xC3, 0xA9},
       {pc_key::ordinary('x'), pc_key::ordinary(130)}},
      {"cut short by a key code", {0xE2, 0x98, KEY_UP}, {pc_key::extended(72)}},
      {"overlong form", {0xC1, 0x81, 'y'}, {pc_key::ordinary('y')}},
      {"surrogate", {0xED, 0xA0, 0x80, 'z'}, {pc_key::ordinary('z')}},
      {"beyond Unicode", {0xF4, 0x90, 0x80, 0x80, 'w'}, {pc_key::ordinary('w')}},
      {"four bytes the code page lacks", {0xF0, 0x9F, 0x90, 0x8E, 'v'}, {pc_key::ordinary('v')}},
  };
  for (const utf8_case& c : cases) {
    key_translator translator(key_table{}, true);
    const std::vector<pc_key> got = feed_all(translator, c.bytes);
    ASSERT_EQ(got.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(describe(got[i]), describe(c.expected[i])) << c.name << ", key " << i;
    }
  }
}

TEST(KeyTranslation, WithoutUtf8HighBytesAreLatinOne) {
  key_translator translator(key_table{}, false);
  EXPECT_EQ(translator.feed(0xE9), pc_key::ordinary(130));
  EXPECT_EQ(translator.feed(0xA3), pc_key::ordinary(156));
}

TEST(KeyTranslation, EveryByteValueGivesAtMostOneWellFormedKey) {
  // A NUL alone would read as the start of an extended key, so it must never come out bare.
  for (int value = 0; value < 256; ++value) {
    const pc_key key = translate_key(value, key_table{});
    if (key.length == 1) {
      EXPECT_NE(key.codes[0], 0) << value;
    } else if (key.length == 2) {
      EXPECT_NE(key.codes[1], 0) << value;
    }
  }
}

}  // namespace
}  // namespace hooves::terminal

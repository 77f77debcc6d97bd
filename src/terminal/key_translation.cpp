/*
 * Turns what curses reads from the keyboard into PC key strokes. At start-up two lists are built
 * from the key tables, one of terminfo names and one of raw escape sequences; the session uses
 * them to fill a key_table and to bind sequences to codes from own_key_base up. During play, feed
 * sends bytes from 128 to 255 through the UTF-8 assembler or straight to translate_character, and
 * other values to translate_key. An Esc goes to after_escape instead, which decides between an Alt
 * code and separate strokes and calls feed itself.
 */
#include "terminal/key_translation.h"

#include <curses.h>

#include "platform/cp437.h"
#include "platform/pc_keys.h"

namespace hooves::terminal {

namespace {

namespace pc = platform::pc_keys;
namespace scan = platform::pc_keys::scan;
using platform::pc_keys::shift_state;

constexpr char32_t line_feed = 10;

using platform::pc_keys::editing_key;

// The editing keys by their names in terminfo and xterm.
struct editing_name {
  const char* terminfo;  // extended name stem: kUP5 is Ctrl-Up
  const char* xterm;     // CSI 1;<mod> <final>, or CSI <number>;<mod> ~
  editing_key key;
};

// The last character of the xterm part decides the form common_key_sequences builds: a ~ means a
// numbered key, anything else a final letter. A new row has to fit one of the two.
constexpr editing_name editing_keys[] = {
    {"UP", "A", editing_key::up},        {"DN", "B", editing_key::down},
    {"RIT", "C", editing_key::right},    {"LFT", "D", editing_key::left},
    {"HOM", "H", editing_key::home},     {"END", "F", editing_key::end},
    {"IC", "2~", editing_key::insert},   {"DC", "3~", editing_key::del},
    {"PRV", "5~", editing_key::page_up}, {"NXT", "6~", editing_key::page_down},
};

// F1 to F12 as xterm sends them: SS3 <final> for F1 to F4, CSI <number> ~ from F5 on.
constexpr const char* function_key_xterm[] = {"P",  "Q",  "R",  "S",  "15", "17",
                                              "18", "19", "20", "21", "23", "24"};
constexpr int function_key_count = static_cast<int>(std::size(function_key_xterm));
constexpr int ss3_function_keys = 4;

// xterm's modifier parameters: 2 Shift, 3 Alt, 4 Alt-Shift, 5 Ctrl, 6 Ctrl-Shift.
std::uint8_t editing_scan(const editing_name& name, int modifier) {
  // Shift makes no difference here: 2 falls to the plain code, 4 gives the same as 3, and 6 the
  // same as 5.
  switch (modifier) {
    case 3:
    case 4:
      return pc::editing_scan(name.key, shift_state::alt);
    case 5:
    case 6:
      return pc::editing_scan(name.key, shift_state::ctrl);
    default:
      return pc::editing_scan(name.key);
  }
}

std::optional<std::uint8_t> function_scan(int number) {
  // xterm numbers the modified function keys on: F13-F24 shifted, F25-F36 with Ctrl, F37-F48
  // with Ctrl-Shift, F49-F60 with Alt.
  constexpr shift_state states[] = {shift_state::plain, shift_state::shift, shift_state::ctrl,
                                    shift_state::ctrl, shift_state::alt};
  if (number < 1 || number > function_key_count * static_cast<int>(std::size(states))) {
    return std::nullopt;
  }
  // Twelve keys to a block: 27 gives index 26, so the key is 26 % 12 + 1 = 3 and the state 26 / 12
  // = 2, which is F3 with Ctrl.
  const int index = number - 1;
  return pc::function_key(index % function_key_count + 1,
                          states[static_cast<std::size_t>(index / function_key_count)]);
}

// The keys curses names itself, shifted ones and the keypad's corners with them.
struct curses_key {
  int code;
  std::uint8_t scan;
};

constexpr curses_key curses_keys[] = {
    {KEY_UP, scan::up},           {KEY_SR, scan::up},
    {KEY_DOWN, scan::down},       {KEY_SF, scan::down},
    {KEY_LEFT, scan::left},       {KEY_SLEFT, scan::left},
    {KEY_RIGHT, scan::right},     {KEY_SRIGHT, scan::right},
    {KEY_HOME, scan::home},       {KEY_SHOME, scan::home},
    {KEY_A1, scan::home},         {KEY_END, scan::end},
    {KEY_SEND, scan::end},        {KEY_C1, scan::end},
    {KEY_PPAGE, scan::page_up},   {KEY_SPREVIOUS, scan::page_up},
    {KEY_A3, scan::page_up},      {KEY_NPAGE, scan::page_down},
    {KEY_SNEXT, scan::page_down}, {KEY_C3, scan::page_down},
    {KEY_IC, scan::insert},       {KEY_SIC, scan::insert},
    {KEY_DC, scan::del},          {KEY_SDC, scan::del},
    {KEY_BTAB, scan::shift_tab},
};

std::optional<std::uint8_t> standard_key_scan(int code) {
  for (const curses_key& key : curses_keys) {
    if (key.code == code) return key.scan;
  }
  if (code >= KEY_F(1) && code <= KEY_F(60)) return function_scan(code - KEY_F0);
  return std::nullopt;
}

}  // namespace

std::vector<named_key> extended_key_names() {
  // No suffix is the shifted key, 3 and 4 Alt, 5 and 6 Ctrl.
  constexpr const char* suffixes[] = {"", "3", "4", "5", "6"};
  // Runs parallel to suffixes, so both need the same length and order. The bare name stands for
  // modifier 2: kUP gets the plain Up code, kUP5 the Ctrl one.
  constexpr int modifiers[] = {2, 3, 4, 5, 6};
  std::vector<named_key> names;
  for (const editing_name& key : editing_keys) {
    for (std::size_t i = 0; i < std::size(suffixes); ++i) {
      names.push_back(
          {std::string("k") + key.terminfo + suffixes[i], editing_scan(key, modifiers[i])});
    }
  }
  return names;
}

// The session binds a sequence itself only when curses does not know it. If curses has it under a
// code that yields no stroke, that code is given the scan code listed here.
std::vector<key_sequence> common_key_sequences() {
  const std::string csi = "\x1b[";
  const std::string ss3 = "\x1bO";
  std::vector<key_sequence> sequences;
  auto add = [&sequences](std::string bytes, std::uint8_t scan) {
    sequences.push_back({std::move(bytes), scan});
  };

  for (const editing_name& key : editing_keys) {
    const std::string final_part = key.xterm;
    const bool tilde = final_part.back() == '~';
    if (tilde) {
      // The modifier goes between the number and the tilde, so Ctrl-Page Up is CSI 5;5~. The
      // letter keys below need a 1 in front instead, as in CSI 1;5A.
      const std::string number = final_part.substr(0, final_part.size() - 1);
      add(csi + final_part, pc::editing_scan(key.key));
      for (int modifier = 2; modifier <= 6; ++modifier) {
        add(csi + number + ";" + std::to_string(modifier) + "~", editing_scan(key, modifier));
      }
    } else {
      add(csi + final_part, pc::editing_scan(key.key));
      // Terminals in application cursor mode send SS3 in place of CSI, so both forms are listed.
      add(ss3 + final_part, pc::editing_scan(key.key));
      for (int modifier = 2; modifier <= 6; ++modifier) {
        add(csi + "1;" + std::to_string(modifier) + final_part, editing_scan(key, modifier));
      }
    }
  }
  // vt220 and rxvt Home and End.
  add(csi + "1~", scan::home);
  add(csi + "7~", scan::home);
  add(csi + "4~", scan::end);
  add(csi + "8~", scan::end);
  // rxvt's Ctrl keys.
  add(ss3 + "a", scan::ctrl_up);
  add(ss3 + "b", scan::ctrl_down);
  add(ss3 + "c", scan::ctrl_right);
  add(ss3 + "d", scan::ctrl_left);
  add(csi + "5^", scan::ctrl_page_up);
  add(csi + "6^", scan::ctrl_page_down);
  add(csi + "7^", scan::ctrl_home);
  add(csi + "8^", scan::ctrl_end);
  add(csi + "2^", scan::ctrl_insert);
  add(csi + "3^", scan::ctrl_del);

  for (int number = 1; number <= function_key_count; ++number) {
    const std::string final_part = function_key_xterm[number - 1];
    const auto scan_of = [number](shift_state how) { return pc::function_key(number, how); };
    if (number <= ss3_function_keys) {
      add(ss3 + final_part, scan_of(shift_state::plain));
      // With a modifier held, F1 to F4 change from SS3 to CSI: F1 is SS3 P, Ctrl-F1 is CSI 1;5P.
      add(csi + "1;2" + final_part, scan_of(shift_state::shift));
      add(csi + "1;5" + final_part, scan_of(shift_state::ctrl));
      add(csi + "1;3" + final_part, scan_of(shift_state::alt));
    } else {
      add(csi + final_part + "~", scan_of(shift_state::plain));
      add(csi + final_part + ";2~", scan_of(shift_state::shift));
      add(csi + final_part + ";5~", scan_of(shift_state::ctrl));
      add(csi + final_part + ";3~", scan_of(shift_state::alt));
    }
  }
  // vt220 and rxvt F1-F4, and the Linux console's F1-F5.
  for (int i = 0; i < 4; ++i) {
    add(csi + std::to_string(11 + i) + "~", pc::function_key(i + 1));
  }
  for (int i = 0; i < 5; ++i) {
    add(csi + "[" + static_cast<char>('A' + i), pc::function_key(i + 1));
  }
  add(csi + "Z", scan::shift_tab);
  return sequences;
}

key_stroke translate_character(char32_t character, const key_table& table) {
  // Ctrl-Space sends NUL; a PC reports that key as Ctrl-2.
  if (character == 0) return key_stroke::extended(scan::ctrl_two);
  // The terminal's own Backspace has to be tested first. With table.backspace at 127, 127 is
  // Backspace and 8 falls through to Ctrl-Backspace; in the other order both would be
  // Ctrl-Backspace.
  if (character == table.backspace) return key_stroke::ordinary(pc::backspace);
  if (character == ascii_backspace || character == ascii_delete) {
    return key_stroke::ordinary(pc::ctrl_backspace);
  }
  if (character == line_feed) return key_stroke::ordinary(pc::enter);
  if (const auto code = platform::unicode_to_cp437(character)) return key_stroke::ordinary(*code);
  return key_stroke::none();
}

// Start-up also calls this while the table is still being filled, and takes an empty stroke to
// mean that the code is unknown. A change in which codes give none() therefore changes what is
// learnt.
key_stroke translate_key(int ncurses_key, const key_table& table) {
  if (ncurses_key >= 0 && ncurses_key < 256) {
    return translate_character(static_cast<char32_t>(ncurses_key), table);
  }
  if (const auto it = table.scan_codes.find(ncurses_key); it != table.scan_codes.end()) {
    return key_stroke::extended(it->second);
  }
  if (ncurses_key >= own_key_base && ncurses_key < own_key_base + 256) {
    // Undoes the addition made when the sequence was bound: 0x6048 gives scan code 0x48.
    return key_stroke::extended(static_cast<std::uint8_t>(ncurses_key - own_key_base));
  }
  if (ncurses_key == KEY_ENTER) return key_stroke::ordinary(pc::enter);
  if (ncurses_key == KEY_BACKSPACE) return key_stroke::ordinary(pc::backspace);
  if (const auto scan = standard_key_scan(ncurses_key)) return key_stroke::extended(*scan);
  return key_stroke::none();
}

std::vector<key_stroke> key_translator::after_escape(
    const std::function<std::optional<int>()>& next_in_same_read) {
  std::vector<key_stroke> strokes;
  // Esc, Esc, x becomes Esc and then Alt-X: the second Esc goes round the loop as a new escape
  // with x as its next value.
  for (;;) {
    // The caller has already read this Esc. Feeding it also drops a half-typed multibyte
    // character.
    const key_stroke escape = feed(ascii_escape);
    const std::optional<int> next = next_in_same_read();
    const bool ascii = next && *next >= 0 && *next < 0x80;
    const std::uint8_t alt = ascii ? pc::alt_scan(static_cast<char32_t>(*next)) : scan::no_pc_code;
    if (alt != scan::no_pc_code) {
      strokes.push_back(key_stroke::extended(alt));
      return strokes;
    }
    strokes.push_back(escape);
    // Another Esc may itself be Alt with the key after it.
    if (next != ascii_escape) {
      // When the next value only begins a multibyte character, feed returns an empty stroke and
      // the assembler keeps the byte; the rest comes through later calls of feed.
      const key_stroke after = next ? feed(*next) : key_stroke::none();
      if (after.length != 0) strokes.push_back(after);
      return strokes;
    }
  }
}

key_stroke key_translator::feed(int ncurses_key) {
  if (ncurses_key >= 0x80 && ncurses_key < 0x100) {
    // Without UTF-8 the byte's own value is the character number, so 0xE9 is taken as U+00E9.
    if (!utf8_) return translate_character(static_cast<char32_t>(ncurses_key), table_);
    const auto character = assembler_.push(static_cast<std::uint8_t>(ncurses_key));
    return character ? translate_character(*character, table_) : key_stroke::none();
  }
  // Anything else cuts a half-typed character short.
  assembler_.reset();
  return translate_key(ncurses_key, table_);
}

}  // namespace hooves::terminal

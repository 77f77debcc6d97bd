/*
 * Turns the key codes and bytes curses delivers into what a PC keyboard would report: ordinary
 * characters in CP437, or extended scan codes. Input enters at key_translator::feed, which gathers
 * UTF-8 bytes into one character when utf8_ is set and passes the rest to translate_key; key_table
 * supplies what differs between terminals. Two further functions list terminfo names and raw
 * escape sequences with their scan codes, built mostly from the constant key tables. The half-read
 * UTF-8 character is state kept from one feed call to the next, so bytes must be fed in the order
 * they arrive.
 */
#include "screen/terminal/key_translation.h"

#include <curses.h>

#include "screen/cp437.h"

namespace hooves::terminal {

namespace {

constexpr std::uint8_t backspace_code = 8;
constexpr std::uint8_t ctrl_backspace_code = 127;
constexpr std::uint8_t enter_code = 13;
constexpr char32_t line_feed = 10;
// Ctrl-Space sends NUL; a PC reports that key as Ctrl-2, extended scan code 3.
constexpr std::uint8_t ctrl_two_scan = 3;

// An editing key with its PC scan codes, plain (also shifted: the PC ignores Shift on these),
// with Alt and with Ctrl; the names are terminfo's and xterm's.
struct editing_key {
  const char* terminfo;  // extended name stem: kUP5 is Ctrl-Up
  const char* xterm;     // CSI 1;<mod> <final>, or CSI <number>;<mod> ~
  std::uint8_t plain;
  std::uint8_t alt;
  std::uint8_t ctrl;
};

// Ctrl-Up is 141 here whether it arrives under the name kUP5 or as CSI 1;5A. The plain column is
// repeated as literals in standard_key_scan, and the Home, End and rxvt sequences repeat others,
// so a changed code has to be changed there too.
constexpr editing_key editing_keys[] = {
    {"UP", "A", 72, 152, 141},   {"DN", "B", 80, 160, 145},  {"RIT", "C", 77, 157, 116},
    {"LFT", "D", 75, 155, 115},  {"HOM", "H", 71, 151, 119}, {"END", "F", 79, 159, 117},
    {"IC", "2~", 82, 162, 146},  {"DC", "3~", 83, 163, 147}, {"PRV", "5~", 73, 153, 132},
    {"NXT", "6~", 81, 161, 118},
};

// F1 to F12 with the PC scan codes plain, shifted, with Ctrl and with Alt.
struct function_key {
  const char* xterm;  // final of SS3 <final>, or number of CSI <number> ~
  bool ss3;
  std::uint8_t plain;
  std::uint8_t shift;
  std::uint8_t ctrl;
  std::uint8_t alt;
};

// The order matters: function_scan indexes this array by key number minus one, so it must hold
// exactly F1 to F12 in sequence.
constexpr function_key function_keys[] = {
    {"P", true, 59, 84, 94, 104},      {"Q", true, 60, 85, 95, 105},
    {"R", true, 61, 86, 96, 106},      {"S", true, 62, 87, 97, 107},
    {"15", false, 63, 88, 98, 108},    {"17", false, 64, 89, 99, 109},
    {"18", false, 65, 90, 100, 110},   {"19", false, 66, 91, 101, 111},
    {"20", false, 67, 92, 102, 112},   {"21", false, 68, 93, 103, 113},
    {"23", false, 133, 135, 137, 139}, {"24", false, 134, 136, 138, 140},
};

constexpr std::uint8_t shift_tab_scan = 15;

// xterm's modifier parameters: 2 Shift, 3 Alt, 4 Alt-Shift, 5 Ctrl, 6 Ctrl-Shift.
std::uint8_t editing_scan(const editing_key& key, int modifier) {
  switch (modifier) {
    case 3:
    case 4:
      return key.alt;
    case 5:
    case 6:
      return key.ctrl;
    default:
      return key.plain;
  }
}

std::optional<std::uint8_t> function_scan(int number) {
  // xterm numbers the modified function keys on: F13-F24 shifted, F25-F36 with Ctrl, F37-F48
  // with Ctrl-Shift, F49-F60 with Alt.
  if (number < 1 || number > 60) return std::nullopt;
  // The remainder picks the physical key and the quotient its modifier group. For 30, 29 % 12 = 5
  // is F6 and 29 / 12 = 2 is Ctrl, which gives 99; for 60 they are 11 and 4, so F12 with Alt, 140.
  const function_key& key = function_keys[(number - 1) % 12];
  switch ((number - 1) / 12) {
    case 0:
      return key.plain;
    case 1:
      return key.shift;
    case 2:
    case 3:
      return key.ctrl;
    default:
      return key.alt;
  }
}

// Covers the codes curses defines itself. Shifted keys share the plain key's scan code, and
// Shift-Up and Shift-Down come as the scroll codes KEY_SR and KEY_SF. KEY_A1, KEY_A3, KEY_C1 and
// KEY_C3 are the keypad's corners, read as Home, Page Up, End and Page Down.
std::optional<std::uint8_t> standard_key_scan(int code) {
  switch (code) {
    case KEY_UP:
    case KEY_SR:
      return 72;
    case KEY_DOWN:
    case KEY_SF:
      return 80;
    case KEY_LEFT:
    case KEY_SLEFT:
      return 75;
    case KEY_RIGHT:
    case KEY_SRIGHT:
      return 77;
    case KEY_HOME:
    case KEY_SHOME:
    case KEY_A1:
      return 71;
    case KEY_END:
    case KEY_SEND:
    case KEY_C1:
      return 79;
    case KEY_PPAGE:
    case KEY_SPREVIOUS:
    case KEY_A3:
      return 73;
    case KEY_NPAGE:
    case KEY_SNEXT:
    case KEY_C3:
      return 81;
    case KEY_IC:
    case KEY_SIC:
      return 82;
    case KEY_DC:
    case KEY_SDC:
      return 83;
    case KEY_BTAB:
      return shift_tab_scan;
    default:
      break;
  }
  // KEY_F(n) is KEY_F0 + n, so the difference is the key number from 1 to 60; KEY_F0 itself is
  // left out.
  if (code >= KEY_F(1) && code <= KEY_F(60)) return function_scan(code - KEY_F0);
  return std::nullopt;
}

}  // namespace

std::vector<named_key> extended_key_names() {
  // No suffix is the shifted key, 3 and 4 Alt, 5 and 6 Ctrl.
  constexpr const char* suffixes[] = {"", "3", "4", "5", "6"};
  // Runs in step with suffixes, one index picking from both: "kUP" takes modifier 2 and yields the
  // plain 72, "kUP3" yields 152 and "kUP5" yields 141. The two arrays must keep the same length
  // and order.
  constexpr int modifiers[] = {2, 3, 4, 5, 6};
  std::vector<named_key> names;
  for (const editing_key& key : editing_keys) {
    for (std::size_t i = 0; i < std::size(suffixes); ++i) {
      names.push_back(
          {std::string("k") + key.terminfo + suffixes[i], editing_scan(key, modifiers[i])});
    }
  }
  return names;
}

std::vector<key_sequence> common_key_sequences() {
  const std::string csi = "\x1b[";
  const std::string ss3 = "\x1bO";
  std::vector<key_sequence> sequences;
  auto add = [&sequences](std::string bytes, std::uint8_t scan) {
    sequences.push_back({std::move(bytes), scan});
  };

  for (const editing_key& key : editing_keys) {
    const std::string final_part = key.xterm;
    const bool tilde = final_part.back() == '~';
    if (tilde) {
      // The modifier goes between the number and the tilde, so the two are split: "2~" becomes CSI
      // 2;5~ for Ctrl-Insert, 146.
      const std::string number = final_part.substr(0, final_part.size() - 1);
      add(csi + final_part, key.plain);
      for (int modifier = 2; modifier <= 6; ++modifier) {
        add(csi + number + ";" + std::to_string(modifier) + "~", editing_scan(key, modifier));
      }
    } else {
      add(csi + final_part, key.plain);
      // Terminals in application cursor mode send SS3 instead of CSI for the unmodified key, so
      // both forms are listed.
      add(ss3 + final_part, key.plain);
      for (int modifier = 2; modifier <= 6; ++modifier) {
        add(csi + "1;" + std::to_string(modifier) + final_part, editing_scan(key, modifier));
      }
    }
  }
  // vt220 and rxvt Home and End.
  add(csi + "1~", 71);
  add(csi + "7~", 71);
  add(csi + "4~", 79);
  add(csi + "8~", 79);
  // rxvt's Ctrl keys.
  add(ss3 + "a", 141);
  add(ss3 + "b", 145);
  add(ss3 + "c", 116);
  add(ss3 + "d", 115);
  add(csi + "5^", 132);
  add(csi + "6^", 118);
  add(csi + "7^", 119);
  add(csi + "8^", 117);
  add(csi + "2^", 146);
  add(csi + "3^", 147);

  for (const function_key& key : function_keys) {
    const std::string final_part = key.xterm;
    // F1 to F4 use SS3 only when unmodified; with a modifier they change to the CSI 1;<mod> form,
    // so Ctrl-F1 is CSI 1;5P and gives 94. The numbered keys keep their number: Shift-F5 is CSI
    // 15;2~ and gives 88.
    if (key.ss3) {
      add(ss3 + final_part, key.plain);
      add(csi + "1;2" + final_part, key.shift);
      add(csi + "1;5" + final_part, key.ctrl);
      add(csi + "1;3" + final_part, key.alt);
    } else {
      add(csi + final_part + "~", key.plain);
      add(csi + final_part + ";2~", key.shift);
      add(csi + final_part + ";5~", key.ctrl);
      add(csi + final_part + ";3~", key.alt);
    }
  }
  // vt220 and rxvt F1-F4, and the Linux console's F1-F5.
  for (int i = 0; i < 4; ++i) {
    // Numbers 11 to 14 map to scan codes 59 to 62; 15 is already in function_keys as F5.
    add(csi + std::to_string(11 + i) + "~", static_cast<std::uint8_t>(59 + i));
  }
  for (int i = 0; i < 5; ++i) {
    add(csi + "[" + static_cast<char>('A' + i), static_cast<std::uint8_t>(59 + i));
  }
  add(csi + "Z", shift_tab_scan);
  return sequences;
}

// The order of the tests decides the result. The terminal's own backspace character is tried
// before the fixed codes 8 and 127: if it is 127, then 127 gives 8 and 8 gives 127, which keeps
// Backspace and Ctrl-Backspace apart. A character without a CP437 code gives none.
pc_key translate_character(char32_t character, const key_table& table) {
  if (character == 0) return pc_key::extended(ctrl_two_scan);
  if (character == table.backspace) return pc_key::ordinary(backspace_code);
  if (character == backspace_code || character == ctrl_backspace_code) {
    return pc_key::ordinary(ctrl_backspace_code);
  }
  if (character == line_feed) return pc_key::ordinary(enter_code);
  if (const auto code = screen::unicode_to_cp437(character)) return pc_key::ordinary(*code);
  return pc_key::none();
}

pc_key translate_key(int ncurses_key, const key_table& table) {
  if (ncurses_key >= 0 && ncurses_key < 256) {
    return translate_character(static_cast<char32_t>(ncurses_key), table);
  }
  // Looked up before the fixed codes below, so an entry in the table overrides what a curses key
  // would otherwise mean.
  if (const auto it = table.scan_codes.find(ncurses_key); it != table.scan_codes.end()) {
    return pc_key::extended(it->second);
  }
  // These codes carry their scan code as the offset from own_key_base: own_key_base + 141 gives
  // 141. The range is 256 wide, so the cast to a byte loses nothing.
  if (ncurses_key >= own_key_base && ncurses_key < own_key_base + 256) {
    return pc_key::extended(static_cast<std::uint8_t>(ncurses_key - own_key_base));
  }
  if (ncurses_key == KEY_ENTER) return pc_key::ordinary(enter_code);
  if (ncurses_key == KEY_BACKSPACE) return pc_key::ordinary(backspace_code);
  if (const auto scan = standard_key_scan(ncurses_key)) return pc_key::extended(*scan);
  return pc_key::none();
}

// Returns a character once its last byte is in, and nothing while it is incomplete or when it is
// invalid. For E2 82 AC the lead leaves 2 with two bytes needed, then (2 << 6) | 2 = 130, then
// (130 << 6) | 44 = 8364, U+20AC.
std::optional<char32_t> utf8_assembler::push(std::uint8_t byte) {
  if (needed_ != 0) {
    if ((byte & 0xC0) == 0x80) {
      value_ = (value_ << 6) | (byte & 0x3F);
      if (--needed_ != 0) return std::nullopt;
      const bool surrogate = value_ >= 0xD800 && value_ <= 0xDFFF;
      // least_ rejects overlong forms: C0 80 decodes to 0, below the 0x80 a two-byte character
      // must reach. Leads F5 to F7 pass the length test below but end above 0x10FFFF and are
      // dropped here.
      if (value_ < least_ || value_ > 0x10FFFF || surrogate) return std::nullopt;
      return value_;
    }
    // A byte that doesn't continue the character abandons it, yet is not lost: it is examined
    // below as the start of a new one. A stray continuation byte matches no lead and yields
    // nothing.
    needed_ = 0;
  }
  if (byte < 0x80) return byte;
  if ((byte & 0xE0) == 0xC0) {
    value_ = byte & 0x1F, least_ = 0x80, needed_ = 1;
  } else if ((byte & 0xF0) == 0xE0) {
    value_ = byte & 0x0F, least_ = 0x800, needed_ = 2;
  } else if ((byte & 0xF8) == 0xF0) {
    value_ = byte & 0x07, least_ = 0x10000, needed_ = 3;
  }
  return std::nullopt;
}

pc_key key_translator::feed(int ncurses_key) {
  if (ncurses_key >= 0x80 && ncurses_key < 0x100) {
    // Without UTF-8 the byte itself is taken as the code point, so 0xE9 is looked up as U+00E9.
    if (!utf8_) return translate_character(static_cast<char32_t>(ncurses_key), table_);
    const auto character = assembler_.push(static_cast<std::uint8_t>(ncurses_key));
    return character ? translate_character(*character, table_) : pc_key::none();
  }
  // Anything else cuts a half-typed character short.
  assembler_.reset();
  return translate_key(ncurses_key, table_);
}

}  // namespace hooves::terminal

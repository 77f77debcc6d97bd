#pragma once

#include <cstdint>

// The PC's key codes, the one place they are written as numbers. A key stroke is one character
// code, or 0 followed by the scan code of an extended key. Every front end hands the game its
// keys in these codes, and the game reads them by these names.
namespace hooves::platform::pc_keys {

// The first code of an extended key; its scan code follows.
inline constexpr std::uint8_t extended_prefix = 0;

// Ctrl with a letter gives the letter's place in the alphabet.
constexpr std::uint8_t ctrl(char letter) {
  return static_cast<std::uint8_t>(letter & 0x1F);
}

// Ordinary keys that are not printable characters.
inline constexpr std::uint8_t ctrl_c = ctrl('C');
inline constexpr std::uint8_t backspace = 8;
inline constexpr std::uint8_t tab = 9;
inline constexpr std::uint8_t enter = 13;
inline constexpr std::uint8_t escape = 27;
inline constexpr std::uint8_t first_printable = 32;
inline constexpr std::uint8_t ctrl_backspace = 127;

// The scan codes of extended keys.
namespace scan {

inline constexpr std::uint8_t ctrl_two = 3;  // also Ctrl-Space
inline constexpr std::uint8_t shift_tab = 15;

inline constexpr std::uint8_t home = 71;
inline constexpr std::uint8_t up = 72;
inline constexpr std::uint8_t page_up = 73;
inline constexpr std::uint8_t left = 75;
inline constexpr std::uint8_t right = 77;
inline constexpr std::uint8_t end = 79;
inline constexpr std::uint8_t down = 80;
inline constexpr std::uint8_t page_down = 81;
inline constexpr std::uint8_t insert = 82;
inline constexpr std::uint8_t del = 83;

inline constexpr std::uint8_t ctrl_left = 115;
inline constexpr std::uint8_t ctrl_right = 116;
inline constexpr std::uint8_t ctrl_end = 117;
inline constexpr std::uint8_t ctrl_page_down = 118;
inline constexpr std::uint8_t ctrl_home = 119;
inline constexpr std::uint8_t ctrl_page_up = 132;
inline constexpr std::uint8_t ctrl_up = 141;
inline constexpr std::uint8_t ctrl_down = 145;
inline constexpr std::uint8_t ctrl_insert = 146;
inline constexpr std::uint8_t ctrl_del = 147;

inline constexpr std::uint8_t alt_home = 151;
inline constexpr std::uint8_t alt_up = 152;
inline constexpr std::uint8_t alt_page_up = 153;
inline constexpr std::uint8_t alt_left = 155;
inline constexpr std::uint8_t alt_right = 157;
inline constexpr std::uint8_t alt_end = 159;
inline constexpr std::uint8_t alt_down = 160;
inline constexpr std::uint8_t alt_page_down = 161;
inline constexpr std::uint8_t alt_insert = 162;
inline constexpr std::uint8_t alt_del = 163;

// F1 to F10 run on from these in order; F11 and F12 came later and sit elsewhere.
inline constexpr std::uint8_t f1 = 59;
inline constexpr std::uint8_t f10 = 68;
inline constexpr std::uint8_t shift_f1 = 84;
inline constexpr std::uint8_t shift_f10 = 93;
inline constexpr std::uint8_t ctrl_f1 = 94;
inline constexpr std::uint8_t ctrl_f10 = 103;
inline constexpr std::uint8_t alt_f1 = 104;
inline constexpr std::uint8_t alt_f10 = 113;
inline constexpr std::uint8_t f11 = 133;
inline constexpr std::uint8_t f12 = 134;
inline constexpr std::uint8_t shift_f11 = 135;
inline constexpr std::uint8_t shift_f12 = 136;
inline constexpr std::uint8_t ctrl_f11 = 137;
inline constexpr std::uint8_t ctrl_f12 = 138;
inline constexpr std::uint8_t alt_f11 = 139;
inline constexpr std::uint8_t alt_f12 = 140;

// What a key the PC has no code for is given: a scan code no PC key has, so the game takes it
// for a key it does not know.
inline constexpr std::uint8_t no_pc_code = 255;

// The first Alt codes of the keyboard's rows: Alt-Q to Alt-P, Alt-A to Alt-L, Alt-Z to Alt-M,
// and Alt-1 to Alt-9 and Alt-0.
inline constexpr std::uint8_t alt_q = 16;
inline constexpr std::uint8_t alt_a = 30;
inline constexpr std::uint8_t alt_z = 44;
inline constexpr std::uint8_t alt_1 = 120;

}  // namespace scan

// The scan code of Alt with a typed character: letters either case and digits have the PC's
// Alt codes, everything else scan::no_pc_code.
constexpr std::uint8_t alt_scan(char32_t typed) {
  struct keyboard_row {
    const char* keys;
    std::uint8_t first;
  };
  constexpr keyboard_row rows[] = {{"qwertyuiop", scan::alt_q},
                                   {"asdfghjkl", scan::alt_a},
                                   {"zxcvbnm", scan::alt_z},
                                   {"1234567890", scan::alt_1}};
  const char32_t lower = typed >= U'A' && typed <= U'Z' ? typed - U'A' + U'a' : typed;
  for (const keyboard_row& row : rows) {
    for (int i = 0; row.keys[i] != '\0'; ++i) {
      if (static_cast<char32_t>(row.keys[i]) == lower) {
        return static_cast<std::uint8_t>(row.first + i);
      }
    }
  }
  return scan::no_pc_code;
}

// How a function key was pressed.
enum class shift_state { plain, shift, ctrl, alt };

// The scan code of F1 to F12, plain or with one modifier.
constexpr std::uint8_t function_key(int number, shift_state how = shift_state::plain) {
  struct first_keys {
    std::uint8_t of_ten;     // F1
    std::uint8_t of_eleven;  // F11
  };
  first_keys first{scan::f1, scan::f11};
  switch (how) {
    case shift_state::plain:
      break;
    case shift_state::shift:
      first = {scan::shift_f1, scan::shift_f11};
      break;
    case shift_state::ctrl:
      first = {scan::ctrl_f1, scan::ctrl_f11};
      break;
    case shift_state::alt:
      first = {scan::alt_f1, scan::alt_f11};
      break;
  }
  return static_cast<std::uint8_t>(number <= 10 ? first.of_ten + number - 1
                                                : first.of_eleven + number - 11);
}

// The editing keys, each with a scan code plain, with Alt and with Ctrl; Shift leaves them as
// they are.
enum class editing_key { up, down, right, left, home, end, insert, del, page_up, page_down };

constexpr std::uint8_t editing_scan(editing_key key, shift_state how = shift_state::plain) {
  struct scan_codes {
    std::uint8_t plain;
    std::uint8_t alt;
    std::uint8_t ctrl;
  };
  // In the order of editing_key.
  constexpr scan_codes codes[] = {
      {scan::up, scan::alt_up, scan::ctrl_up},
      {scan::down, scan::alt_down, scan::ctrl_down},
      {scan::right, scan::alt_right, scan::ctrl_right},
      {scan::left, scan::alt_left, scan::ctrl_left},
      {scan::home, scan::alt_home, scan::ctrl_home},
      {scan::end, scan::alt_end, scan::ctrl_end},
      {scan::insert, scan::alt_insert, scan::ctrl_insert},
      {scan::del, scan::alt_del, scan::ctrl_del},
      {scan::page_up, scan::alt_page_up, scan::ctrl_page_up},
      {scan::page_down, scan::alt_page_down, scan::ctrl_page_down},
  };
  const scan_codes& of = codes[static_cast<int>(key)];
  switch (how) {
    case shift_state::alt:
      return of.alt;
    case shift_state::ctrl:
      return of.ctrl;
    case shift_state::plain:
    case shift_state::shift:
      break;
  }
  return of.plain;
}

}  // namespace hooves::platform::pc_keys

#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "screen/pc_keys.h"

namespace hooves::terminal {

// One key stroke as the game reads it: an ordinary key is its code, an extended key is 0
// followed by its PC scan code. A key the PC has no code for is empty.
struct pc_key {
  std::array<std::uint8_t, 2> codes{};
  std::uint8_t length = 0;

  static constexpr pc_key none() { return {}; }
  static constexpr pc_key ordinary(std::uint8_t code) { return {{code, 0}, 1}; }
  static constexpr pc_key extended(std::uint8_t scan_code) {
    return {{screen::pc_keys::extended_prefix, scan_code}, 2};
  }
  friend bool operator==(const pc_key&, const pc_key&) = default;
};

// The two bytes a terminal's Backspace may send.
inline constexpr std::uint8_t ascii_backspace = 0x08;
inline constexpr std::uint8_t ascii_delete = 0x7F;
// The byte that starts escape sequences, and the Esc key alone.
inline constexpr std::uint8_t ascii_escape = 0x1B;

// What start-up learnt about the terminal's keys.
struct key_table {
  // The key codes ncurses hands out for terminfo's extended key names, with their scan codes.
  std::map<int, std::uint8_t> scan_codes;
  // The byte the terminal's Backspace sends, 8 or 127; the other one is Ctrl-Backspace.
  std::uint8_t backspace = ascii_delete;
};

// Sequences the terminal description lacks are bound to these codes: the base plus the scan
// code, so they need no table.
inline constexpr int own_key_base = 0x6000;

struct named_key {
  std::string name;
  std::uint8_t scan_code = 0;
};

struct key_sequence {
  std::string bytes;
  std::uint8_t scan_code = 0;
};

// terminfo's extended names of shifted, Alt and Ctrl editing keys (kUP5, kHOM3, ...).
std::vector<named_key> extended_key_names();

// The xterm, vt220, rxvt and Linux console sequences of the keys the game knows, for terminal
// descriptions (screen, linux, ...) that leave some of them out.
std::vector<key_sequence> common_key_sequences();

// A character typed on the keyboard.
pc_key translate_character(char32_t character, const key_table& table);

// One value of wgetch that is not part of a multibyte character: a byte below 128 or a key code.
pc_key translate_key(int ncurses_key, const key_table& table);

// Puts characters together from the UTF-8 bytes that wgetch hands out one at a time. A broken
// sequence is dropped; the byte that broke it starts afresh.
class utf8_assembler {
 public:
  std::optional<char32_t> push(std::uint8_t byte);
  void reset() { needed_ = 0; }

 private:
  char32_t value_ = 0;
  char32_t least_ = 0;
  int needed_ = 0;
};

// Every value wgetch returns, in order, turned into PC key strokes.
class key_translator {
 public:
  key_translator(key_table table, bool utf8) : table_(std::move(table)), utf8_(utf8) {}
  pc_key feed(int ncurses_key);
  // What wgetch gave within the Esc delay after an Esc: terminals send Alt with a key as Esc
  // and the key, which the PC reads as one key stroke, the Alt code of the key.
  pc_key after_escape(int ncurses_key);
  // Drops a multibyte character typed half-way.
  void reset() { assembler_.reset(); }

 private:
  key_table table_;
  bool utf8_;
  utf8_assembler assembler_;
};

}  // namespace hooves::terminal

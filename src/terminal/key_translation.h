#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/key_stroke.h"
#include "terminal/utf8_assembler.h"

namespace hooves::terminal {

using platform::key_stroke;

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
key_stroke translate_character(char32_t character, const key_table& table);

// One value of wgetch that is not part of a multibyte character: a byte below 128 or a key code.
key_stroke translate_key(int ncurses_key, const key_table& table);

// Every value wgetch returns, in order, turned into PC key strokes.
class key_translator {
 public:
  key_translator(key_table table, bool utf8) : table_(std::move(table)), utf8_(utf8) {}
  key_stroke feed(int ncurses_key);
  // An Esc and what wgetch gives within the Esc delay after it (nothing when next_in_same_read
  // has nothing). Terminals send Alt with a key as Esc and the key: with a letter or digit that
  // is one key stroke, the key's Alt code. Anything else (another Esc, an arrow, Enter) came
  // hard on its heels only because the link joined them, and is a stroke of its own after Esc.
  std::vector<key_stroke> after_escape(
      const std::function<std::optional<int>()>& next_in_same_read);
  // Drops a multibyte character typed half-way.
  void reset() { assembler_.reset(); }

 private:
  key_table table_;
  bool utf8_;
  utf8_assembler assembler_;
};

}  // namespace hooves::terminal

#pragma once

#include <cstdint>

#include "game/game.h"

namespace hooves::menu {

// The kinds of a decoded key stroke, in the toolkit's declaration order.
enum class key_kind {
  null,  // no key; decoding never gives it
  cr,
  esc,
  break_,  // Ctrl-C
  tab,
  btab,
  del,
  bs,
  ins,
  end,  // End, and Ctrl-End
  home,
  pgup,
  pgdn,
  up,
  down,
  lft,
  rgt,
  ctrlup,
  ctrldown,
  ctrllft,
  ctrlrgt,
  ctrlpgup,
  ctrlpgdn,
  ctrlbs,
  chr,      // any other ordinary character
  fkey,     // F1 to F10
  altfkey,  // Alt-F1 to Alt-F10
  otherspec,
};

// A decoded key stroke. Only chr, fkey and altfkey carry an argument: the character code, or
// the number of the function key.
struct key {
  key_kind kind = key_kind::null;
  int argument = 0;

  static constexpr key of(key_kind kind) { return {kind, 0}; }
  static constexpr key chr(std::uint8_t character) { return {key_kind::chr, character}; }
  static constexpr key fkey(int number) { return {key_kind::fkey, number}; }
  static constexpr key altfkey(int number) { return {key_kind::altfkey, number}; }

  friend constexpr bool operator==(const key& a, const key& b) {
    if (a.kind != b.kind) return false;
    const bool has_argument =
        a.kind == key_kind::chr || a.kind == key_kind::fkey || a.kind == key_kind::altfkey;
    return !has_argument || a.argument == b.argument;
  }
};

// Waits for one key stroke and decodes it.
key read_key_kind(game& g);
// Decodes the first character of a key stroke; reads the scan code itself after a 0.
key decode_key(game& g, int code, std::uint8_t character);
// Decodes the scan code of an extended key.
key decode_extended_key(int scan_code);
// Reads one character, echoes "y" or "n" at the cursor and returns 'y' or 'n'.
char ask_yes_no(game& g);

}  // namespace hooves::menu

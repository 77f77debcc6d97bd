/*
 * Turns the keyboard's bytes into the menus' keys. An ordinary key is one byte, decoded by
 * decode_key(); an extended key is a prefix and a scan code, which decode_key() reads and hands to
 * decode_extended_key(). ask_yes_no() goes round the decoding and looks at the raw character.
 */
#include "menu/key.h"

#include "platform/keyboard_input.h"
#include "platform/pc_keys.h"

namespace hooves::menu {

namespace pc = platform::pc_keys;

key read_key_kind(game& g) {
  const std::uint8_t c = platform::read_key(g.io);
  // The code picks the case, while the byte itself is passed along to be kept as a chr key's
  // argument.
  return decode_key(g, platform::char_code(c), c);
}

key decode_key(game& g, int code, std::uint8_t character) {
  switch (code) {
    case pc::extended_prefix:
      // This read must follow the prefix, or the scan code would be taken for a character at the
      // next read.
      return decode_extended_key(platform::char_code(platform::read_key(g.io)));
    case pc::ctrl_c:
      return key::of(key_kind::break_);
    case pc::backspace:
      return key::of(key_kind::bs);
    case pc::tab:
      return key::of(key_kind::tab);
    case pc::enter:
      return key::of(key_kind::cr);
    case pc::escape:
      return key::of(key_kind::esc);
    case pc::ctrl_backspace:
      return key::of(key_kind::ctrlbs);
    default:
      return key::chr(character);
  }
}

key decode_extended_key(int scan_code) {
  switch (scan_code) {
    case pc::scan::shift_tab:
      return key::of(key_kind::btab);
    case pc::scan::up:
      return key::of(key_kind::up);
    case pc::scan::down:
      return key::of(key_kind::down);
    case pc::scan::left:
      return key::of(key_kind::lft);
    case pc::scan::right:
      return key::of(key_kind::rgt);
    case pc::scan::home:
      return key::of(key_kind::home);
    case pc::scan::end:
      return key::of(key_kind::end);
    case pc::scan::page_up:
      return key::of(key_kind::pgup);
    case pc::scan::page_down:
      return key::of(key_kind::pgdn);
    case pc::scan::ctrl_up:
      return key::of(key_kind::ctrlup);
    case pc::scan::ctrl_down:
      return key::of(key_kind::ctrldown);
    case pc::scan::ctrl_left:
      return key::of(key_kind::ctrllft);
    case pc::scan::ctrl_right:
      return key::of(key_kind::ctrlrgt);
    case pc::scan::ctrl_end:  // ends like End
      return key::of(key_kind::end);
    case pc::scan::ctrl_page_up:
      return key::of(key_kind::ctrlpgup);
    case pc::scan::ctrl_page_down:
      return key::of(key_kind::ctrlpgdn);
    case pc::scan::insert:
      return key::of(key_kind::ins);
    case pc::scan::del:
      return key::of(key_kind::del);
    default:
      break;
  }
  // Counts on F1 to F10 having consecutive codes: the code two above f1 gives 2 + 1, so F3.
  if (scan_code >= pc::scan::f1 && scan_code <= pc::scan::f10) {
    return key::fkey(scan_code - pc::scan::f1 + 1);
  }
  if (scan_code >= pc::scan::alt_f1 && scan_code <= pc::scan::alt_f10) {
    return key::altfkey(scan_code - pc::scan::alt_f1 + 1);
  }
  // An unknown scan code still gives a key, so the stroke is used up and a menu can pass over it.
  return key::of(key_kind::otherspec);
}

char ask_yes_no(game& g) {
  // The raw character answers: an extended key gives its 0, which is a no. Its scan code is
  // taken with it, so that it cannot reach the next menu as a key of its own.
  const platform::expecting asking(g.io, platform::key_request::yes_no);
  const std::uint8_t c = platform::wait_for_key_stroke(g.io);
  // There is no second asking: Enter, Esc or any other key is a no.
  const char answer = c == 'y' || c == 'Y' ? 'y' : 'n';
  // Echoes the answer and not the key typed, so Y shows as y and Esc as n.
  g.io.screen.write_char(static_cast<std::uint8_t>(answer));
  return answer;
}

}  // namespace hooves::menu

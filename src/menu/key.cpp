#include "menu/key.h"

#include "screen/keyboard_input.h"

namespace hooves::menu {

namespace {

constexpr int extended_prefix = 0;
constexpr int first_function_key = 59;  // F1
constexpr int last_function_key = 68;   // F10
constexpr int first_alt_function_key = 104;
constexpr int last_alt_function_key = 113;

}  // namespace

key read_key_kind(game& g) {
  const std::uint8_t c = screen::read_key(g.io);
  return decode_key(g, screen::char_code(c), c);
}

key decode_key(game& g, int code, std::uint8_t character) {
  switch (code) {
    case extended_prefix:
      return decode_extended_key(screen::char_code(screen::read_key(g.io)));
    case 3:
      return key::of(key_kind::break_);
    case 8:
      return key::of(key_kind::bs);
    case 9:
      return key::of(key_kind::tab);
    case 13:
      return key::of(key_kind::cr);
    case 27:
      return key::of(key_kind::esc);
    case 127:
      return key::of(key_kind::ctrlbs);
    default:
      return key::chr(character);
  }
}

key decode_extended_key(int scan_code) {
  switch (scan_code) {
    case 15:
      return key::of(key_kind::btab);
    case 72:
      return key::of(key_kind::up);
    case 80:
      return key::of(key_kind::down);
    case 75:
      return key::of(key_kind::lft);
    case 77:
      return key::of(key_kind::rgt);
    case 71:
      return key::of(key_kind::home);
    case 79:
      return key::of(key_kind::end);
    case 73:
      return key::of(key_kind::pgup);
    case 81:
      return key::of(key_kind::pgdn);
    case 141:
      return key::of(key_kind::ctrlup);
    case 145:
      return key::of(key_kind::ctrldown);
    case 115:
      return key::of(key_kind::ctrllft);
    case 116:
      return key::of(key_kind::ctrlrgt);
    case 117:  // Ctrl-End ends like End
      return key::of(key_kind::end);
    case 132:
      return key::of(key_kind::ctrlpgup);
    case 118:
      return key::of(key_kind::ctrlpgdn);
    case 82:
      return key::of(key_kind::ins);
    case 83:
      return key::of(key_kind::del);
    default:
      break;
  }
  if (scan_code >= first_function_key && scan_code <= last_function_key) {
    return key::fkey(scan_code - first_function_key + 1);
  }
  if (scan_code >= first_alt_function_key && scan_code <= last_alt_function_key) {
    return key::altfkey(scan_code - first_alt_function_key + 1);
  }
  return key::of(key_kind::otherspec);
}

char ask_yes_no(game& g) {
  // The raw character answers: an extended key gives its 0, which is a no. Its scan code is
  // taken with it, so that it cannot reach the next menu as a key of its own.
  const std::uint8_t c = screen::wait_for_key_stroke(g.io);
  const char answer = c == 'y' || c == 'Y' ? 'y' : 'n';
  g.io.screen.write_char(static_cast<std::uint8_t>(answer));
  return answer;
}

}  // namespace hooves::menu

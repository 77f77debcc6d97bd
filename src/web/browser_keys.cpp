#include "web/browser_keys.h"

#include <optional>
#include <string>

#include "platform/cp437.h"
#include "platform/pc_keys.h"

namespace hooves::web {

namespace {

namespace keys = platform::pc_keys;
namespace scan = platform::pc_keys::scan;

using platform::key_stroke;

// The editing keys by their DOM names.
struct editing_name {
  std::string_view name;
  keys::editing_key key;
};

constexpr editing_name editing_keys[] = {
    {"ArrowUp", keys::editing_key::up},       {"ArrowDown", keys::editing_key::down},
    {"ArrowRight", keys::editing_key::right}, {"ArrowLeft", keys::editing_key::left},
    {"Home", keys::editing_key::home},        {"End", keys::editing_key::end},
    {"Insert", keys::editing_key::insert},    {"Delete", keys::editing_key::del},
    {"PageUp", keys::editing_key::page_up},   {"PageDown", keys::editing_key::page_down},
};

// F11 and F12 stay the browser's: full screen and the developer tools.
constexpr int last_game_function_key = 10;

std::optional<int> function_key_number(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F' || key[1] == '0') return std::nullopt;
  int number = 0;
  for (const char digit : key.substr(1)) {
    if (digit < '0' || digit > '9') return std::nullopt;
    number = number * 10 + (digit - '0');
  }
  if (number > last_game_function_key) return std::nullopt;
  return number;
}

keys::shift_state shift_state_of(const browser_key& key) {
  if (key.alt) return keys::shift_state::alt;
  if (key.ctrl) return keys::shift_state::ctrl;
  if (key.shift) return keys::shift_state::shift;
  return keys::shift_state::plain;
}

// Alt with a letter or digit is told by the key's place ("KeyA", "Digit1"), which Alt does not
// change on any layout.
key_stroke alt_combination(std::string_view code) {
  char place = 0;
  if (code.size() == 4 && code.substr(0, 3) == "Key") place = code[3];
  if (code.size() == 6 && code.substr(0, 5) == "Digit") place = code[5];
  const std::uint8_t scan_code = place == 0 ? scan::no_pc_code : keys::alt_scan(place);
  return scan_code == scan::no_pc_code ? key_stroke::none() : key_stroke::extended(scan_code);
}

// A key that types one character, as its code page 437 code.
key_stroke typed_character(std::string_view key) {
  const std::optional<std::string> text = platform::utf8_to_cp437(key);
  if (!text || text->size() != 1) return key_stroke::none();
  // The code page lacks it: the conversion stood a "?" in for it.
  if ((*text)[0] == '?' && key != "?") return key_stroke::none();
  return key_stroke::ordinary(static_cast<std::uint8_t>((*text)[0]));
}

}  // namespace

platform::key_stroke translate_browser_key(const browser_key& key) {
  if (key.meta) return key_stroke::none();
  for (const editing_name& editing : editing_keys) {
    if (key.key == editing.name) {
      return key_stroke::extended(keys::editing_scan(editing.key, shift_state_of(key)));
    }
  }
  if (const auto number = function_key_number(key.key)) {
    return key_stroke::extended(keys::function_key(*number, shift_state_of(key)));
  }
  // AltGr arrives as Ctrl and Alt together, with the character it typed.
  const bool alt_gr = key.ctrl && key.alt;
  if (key.alt && !alt_gr) return alt_combination(key.code);
  if (key.key == "Backspace") {
    return key_stroke::ordinary(key.ctrl ? keys::ctrl_backspace : keys::backspace);
  }
  if (key.ctrl && !alt_gr) return key_stroke::none();
  if (key.key == "Enter") return key_stroke::ordinary(keys::enter);
  if (key.key == "Escape") return key_stroke::ordinary(keys::escape);
  if (key.key == "Tab") {
    return key.shift ? key_stroke::extended(scan::shift_tab) : key_stroke::ordinary(keys::tab);
  }
  return typed_character(key.key);
}

}  // namespace hooves::web

#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace hooves::web {

// A key event as the browser reports it: `key` is what the key means with the layout and Shift
// applied ("ArrowUp", "F1", "a", "A", "é"), `code` which key was pressed ("KeyA", "Digit1").
struct browser_key {
  std::string_view key;
  std::string_view code;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
};

// The same key as the game reads it: an ordinary key is its code page 437 code, an extended key
// is 0 followed by its PC scan code. A key the game has no code for is empty, and stays the
// browser's (Ctrl and Meta shortcuts, F11 for full screen, F12 for the developer tools).
struct pc_stroke {
  std::array<std::uint8_t, 2> codes{};
  std::uint8_t length = 0;

  static constexpr pc_stroke none() { return {}; }
  static constexpr pc_stroke ordinary(std::uint8_t code) { return {{code, 0}, 1}; }
  static constexpr pc_stroke extended(std::uint8_t scan_code) { return {{0, scan_code}, 2}; }
  friend bool operator==(const pc_stroke&, const pc_stroke&) = default;
};

pc_stroke translate_browser_key(const browser_key& key);

}  // namespace hooves::web

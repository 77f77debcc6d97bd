#pragma once

#include <string_view>

#include "platform/key_stroke.h"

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

// The same key as the game reads it. A key the game has no code for is empty, and stays the
// browser's (Ctrl and Meta shortcuts, F11 for full screen, F12 for the developer tools).
platform::key_stroke translate_browser_key(const browser_key& key);

}  // namespace hooves::web

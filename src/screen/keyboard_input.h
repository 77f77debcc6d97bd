#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "screen/services.h"

namespace hooves::screen {

// One character of a key stroke; the front end shows the screen and the cursor meanwhile.
std::uint8_t read_key(platform& io);

// The code 0-255 of a character.
constexpr int char_code(std::uint8_t character) {
  return character;
}

// Edits a line with echo at the cursor until Enter; empty on Esc. Backspace takes back the
// last character; the line never grows past the end of the cursor's row.
std::optional<std::string> read_line(platform& io);

}  // namespace hooves::screen

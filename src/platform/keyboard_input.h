#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/services.h"

namespace hooves::platform {

// One character of a key stroke; the front end shows the screen and the cursor meanwhile.
std::uint8_t read_key(services& io);

// Waits for one whole key stroke and yields its first character. An extended key's scan code
// is taken too, so that it cannot reach the next screen as a key of its own.
std::uint8_t wait_for_key_stroke(services& io);

// Tells the keyboard what the waits are for while it lives; then any key again.
class expecting {
 public:
  expecting(services& io, key_request what) : keys_(io.keys) { keys_.expect(what); }
  ~expecting() { keys_.expect(key_request::any); }
  expecting(const expecting&) = delete;
  expecting& operator=(const expecting&) = delete;

 private:
  keyboard& keys_;
};

// The code 0-255 of a character.
constexpr int char_code(std::uint8_t character) {
  return character;
}

// Edits a line with echo at the cursor until Enter; empty on Esc. Backspace takes back the
// last character; the line never grows past the end of the cursor's row.
std::optional<std::string> read_line(services& io);

}  // namespace hooves::platform

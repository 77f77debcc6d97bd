/*
 * Plays back a list of key codes and notes, at each read, what the caller had said it was waiting
 * for. The calls that build the script append to one queue and return the object, so they chain.
 */
#include "platform/scripted_keyboard.h"

#include <string>

#include "platform/pc_keys.h"
#include "platform/platform_error.h"

namespace hooves::platform {

std::uint8_t scripted_keyboard::read_key() {
  // Noted before the empty check, so a read that throws is recorded here too, though taken_ does
  // not count it.
  read_while.push_back(expected);
  if (codes_.empty()) {
    throw input_closed("the key script ran out after " + std::to_string(taken_) + " keys");
  }
  const std::uint8_t code = codes_.front();
  codes_.pop_front();
  ++taken_;
  return code;
}

scripted_keyboard& scripted_keyboard::type(std::string_view characters) {
  for (char c : characters)
    codes_.push_back(static_cast<std::uint8_t>(c));
  return *this;
}

scripted_keyboard& scripted_keyboard::press(std::uint8_t code) {
  codes_.push_back(code);
  return *this;
}

scripted_keyboard& scripted_keyboard::press_extended(std::uint8_t scan_code) {
  codes_.push_back(pc_keys::extended_prefix);
  codes_.push_back(scan_code);
  return *this;
}

}  // namespace hooves::platform

#pragma once

#include <array>
#include <cstdint>

#include "platform/pc_keys.h"

namespace hooves::platform {

// One key stroke as the game reads it: an ordinary key is its code page 437 code, an extended
// key is 0 followed by its PC scan code. A key the PC has no code for is empty.
struct key_stroke {
  std::array<std::uint8_t, 2> codes{};
  std::uint8_t length = 0;

  static constexpr key_stroke none() { return {}; }
  static constexpr key_stroke ordinary(std::uint8_t code) { return {{code, 0}, 1}; }
  static constexpr key_stroke extended(std::uint8_t scan_code) {
    return {{pc_keys::extended_prefix, scan_code}, 2};
  }
  friend bool operator==(const key_stroke&, const key_stroke&) = default;
};

}  // namespace hooves::platform

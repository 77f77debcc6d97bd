#pragma once

#include <cstdint>
#include <optional>

namespace hooves::screen::pc_keys {

// The scan code Alt gives a letter (either case) or a digit, or minus and equals beside them:
// the PC numbers these keys by where they sit on the keyboard, so A is 30 and Q 16.
std::optional<std::uint8_t> alt_scan_code(char key);

}  // namespace hooves::screen::pc_keys

#include "screen/alt_keys.h"

namespace hooves::screen::pc_keys {

namespace {

// A to Z, by their places in the rows QWERTYUIOP, ASDFGHJKL and ZXCVBNM.
constexpr std::uint8_t alt_letters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                          49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
// The digit row runs 1 to 9, then 0, minus and equals.
constexpr std::uint8_t alt_one = 120;
constexpr std::uint8_t alt_zero = 129;
constexpr std::uint8_t alt_minus = 130;
constexpr std::uint8_t alt_equals = 131;

}  // namespace

std::optional<std::uint8_t> alt_scan_code(char key) {
  if (key >= 'a' && key <= 'z') return alt_letters[key - 'a'];
  if (key >= 'A' && key <= 'Z') return alt_letters[key - 'A'];
  if (key >= '1' && key <= '9') return static_cast<std::uint8_t>(alt_one + (key - '1'));
  if (key == '0') return alt_zero;
  if (key == '-') return alt_minus;
  if (key == '=') return alt_equals;
  return std::nullopt;
}

}  // namespace hooves::screen::pc_keys

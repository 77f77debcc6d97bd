/*
 * Joins two texts into a new string and writes a whole number in decimal.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hooves::platform {

inline std::string concat_text(std::string_view a, std::string_view b) {
  std::string joined(a);
  joined += b;
  return joined;
}

inline std::string int_to_text(std::int64_t number) {
  return std::to_string(number);
}

}  // namespace hooves::platform

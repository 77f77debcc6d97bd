/*
 * Inline helpers that join two texts, write an integer in decimal and measure a text in bytes, not
 * in displayed characters.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hooves::screen {

inline std::string concat_text(std::string_view a, std::string_view b) {
  std::string joined(a);
  joined += b;
  return joined;
}

inline std::string int_to_text(std::int64_t number) {
  return std::to_string(number);
}

inline int text_length(std::string_view text) {
  return static_cast<int>(text.size());
}

}  // namespace hooves::screen

#pragma once

#include <cstdint>
#include <optional>

namespace hooves::terminal {

// Puts characters together from the UTF-8 bytes that wgetch hands out one at a time. A broken
// sequence is dropped; the byte that broke it starts afresh.
class utf8_assembler {
 public:
  std::optional<char32_t> push(std::uint8_t byte);
  void reset() { needed_ = 0; }

 private:
  char32_t value_ = 0;
  char32_t least_ = 0;
  int needed_ = 0;
};

}  // namespace hooves::terminal

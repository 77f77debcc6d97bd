#pragma once

#include <cstdint>

#include "platform/text_screen.h"

namespace hooves::platform {

// Counts the bells the game has asked of a screen, so that a front end rings each once.
class bell_counter {
 public:
  explicit bell_counter(const text_screen& screen) : screen_(screen), rung_(screen.beeps()) {}

  // How many bells to ring now for those asked since the last call. A burst of bells is one
  // long ring; more than a few at once say nothing more.
  int due();

 private:
  const text_screen& screen_;
  std::uint64_t rung_;
};

}  // namespace hooves::platform

#pragma once

#include <cstdint>

#include "platform/pacer.h"

namespace hooves::platform {

// Counts the race's steps and shows none of them.
class counting_pacer final : public pacer {
 public:
  void pace(std::int16_t) override { ++steps; }
  std::uint64_t steps = 0;
};

}  // namespace hooves::platform

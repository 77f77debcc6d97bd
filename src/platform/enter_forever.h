#pragma once

#include <cstdint>

#include "platform/keyboard.h"
#include "platform/pc_keys.h"

namespace hooves::platform {

// Enter for every prompt, however many: races played with nobody at the keyboard, in the
// benchmarks, the audit and the race's statistical test.
class enter_forever final : public keyboard {
 public:
  std::uint8_t read_key() override { return pc_keys::enter; }
};

}  // namespace hooves::platform

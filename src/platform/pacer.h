#pragma once

#include <cstdint>

namespace hooves::platform {

// Called once per animation step so that a front end can show the step at a human pace.
class pacer {
 public:
  virtual ~pacer() = default;
  virtual void pace(std::int16_t step) = 0;
};

}  // namespace hooves::platform

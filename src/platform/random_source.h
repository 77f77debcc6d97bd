#pragma once

#include <string>
#include <string_view>

namespace hooves::platform {

// Uniform reals in [0, 1).
class random_source {
 public:
  virtual ~random_source() = default;
  virtual double random_fraction() = 0;
  // The source's state as text, so that a game picked up again draws what this one would have
  // drawn; empty for a source that cannot be taken up again.
  virtual std::string state() const { return ""; }
  // Takes up a state that state() gave; false, with nothing changed, for any other text.
  virtual bool restore(std::string_view) { return false; }
};

}  // namespace hooves::platform

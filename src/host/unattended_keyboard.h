#pragma once

#include <atomic>

#include "platform/queued_keyboard.h"

namespace hooves::host {

// The keyboard of a host that nobody sits at: the game gets only the keys pushed to it, from
// the phones or from a test. close() ends the game as a closed terminal would.
class unattended_keyboard final : public platform::queued_keyboard {
 public:
  void close() { closed_ = true; }

 protected:
  void await_strokes() override;

 private:
  std::atomic<bool> closed_ = false;
};

}  // namespace hooves::host

#include "host/unattended_keyboard.h"

#include "platform/platform_error.h"

namespace hooves::host {

namespace {

// How soon a closed keyboard is noticed by a game that waits on it.
constexpr auto close_check = std::chrono::milliseconds(200);

}  // namespace

void unattended_keyboard::await_strokes() {
  while (!wait_for_push(close_check)) {
    if (closed_) throw platform::input_closed("the host's keyboard was closed");
  }
}

}  // namespace hooves::host

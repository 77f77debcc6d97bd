/*
 * Lets strokes pushed on one thread be read one code at a time on the game's thread. The queue and
 * the nudge flag share one mutex; the half-read scan code and the hook are used without it, so
 * both belong to the reading thread.
 */
#include "platform/queued_keyboard.h"

#include <utility>

namespace hooves::platform {

std::uint8_t queued_keyboard::read_key() {
  if (pending_scan_code_) {
    const std::uint8_t scan = *pending_scan_code_;
    pending_scan_code_.reset();
    return scan;
  }
  for (;;) {
    if (const std::optional<key_stroke> stroke = pop()) {
      if (stroke->length == 2) pending_scan_code_ = stroke->codes[1];
      return stroke->codes[0];
    }
    // The flag is cleared before the hook runs, so a nudge that comes during the hook causes
    // another pass. The queue is looked at again before waiting, in case the hook took long enough
    // for a stroke to arrive.
    if (take_nudge() && between_keys_) {
      between_keys_();
      continue;
    }
    await_strokes();
  }
}

void queued_keyboard::discard_typed_ahead() {
  const std::lock_guard lock(mutex_);
  strokes_.clear();
}

void queued_keyboard::push(const key_stroke& stroke) {
  if (stroke.length == 0) return;
  {
    const std::lock_guard lock(mutex_);
    strokes_.push_back(stroke);
  }
  pushed_.notify_all();
}

void queued_keyboard::nudge() {
  {
    const std::lock_guard lock(mutex_);
    nudged_ = true;
  }
  pushed_.notify_all();
  wake();
}

bool queued_keyboard::take_nudge() {
  const std::lock_guard lock(mutex_);
  return std::exchange(nudged_, false);
}

bool queued_keyboard::wait_for_push(std::chrono::milliseconds most) {
  std::unique_lock lock(mutex_);
  return pushed_.wait_for(lock, most, [this] { return !strokes_.empty() || nudged_; });
}

std::optional<key_stroke> queued_keyboard::pop() {
  const std::lock_guard lock(mutex_);
  if (strokes_.empty()) return std::nullopt;
  const key_stroke stroke = strokes_.front();
  strokes_.pop_front();
  return stroke;
}

}  // namespace hooves::platform

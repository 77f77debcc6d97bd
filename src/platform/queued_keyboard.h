#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

#include "platform/key_stroke.h"
#include "platform/services.h"

namespace hooves::platform {

// A keyboard that a front end feeds whole key strokes: they wait in order until the game reads
// them, an extended key as 0 and then its scan code. Strokes may be pushed from any thread; the
// game reads them on its own.
class queued_keyboard : public keyboard {
 public:
  std::uint8_t read_key() final;
  // Forgets the strokes that wait; the scan code of one read half-way stays, so that it cannot
  // reach the next screen as a key of its own.
  void discard_typed_ahead() override;

  // Queues a stroke for the game; an empty one is dropped.
  void push(const key_stroke& stroke);
  // The same from another thread than the game's, waking a wait that does not watch the queue.
  void push_from_afar(const key_stroke& stroke) {
    push(stroke);
    wake();
  }
  // Run on the game's thread whenever the wait for a key wakes with none to read: a table's
  // game applies its phones' moves here. None by default.
  void between_keys(std::function<void()> hook) { between_keys_ = std::move(hook); }
  // From any thread: wakes the wait for a key so that the hook runs.
  void nudge();

 protected:
  // Called on the game's thread while no stroke waits: shows the screen and its cursor, then
  // waits until strokes have been pushed, or throws input_closed when none will ever come.
  // Returning with none pushed is allowed; it is called again.
  virtual void await_strokes() = 0;

  // For a front end whose strokes are pushed from another thread: waits at most the given time
  // for one, and says whether one waits or the wait was nudged.
  bool wait_for_push(std::chrono::milliseconds most);

  // Makes await_strokes return soon, from any thread; a front end that waits in wait_for_push
  // is woken by the push itself.
  virtual void wake() {}

 private:
  std::optional<key_stroke> pop();
  bool take_nudge();

  std::mutex mutex_;
  std::condition_variable pushed_;
  std::deque<key_stroke> strokes_;
  std::optional<std::uint8_t> pending_scan_code_;
  std::function<void()> between_keys_;
  bool nudged_ = false;
};

}  // namespace hooves::platform

#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <utility>

#include "platform/table_move.h"

namespace hooves::platform {

// The moves a table's phones have sent, waiting for the game's thread to apply them between
// keys. Each is answered once, on the game's thread, when it has been applied or refused.
class move_inbox {
 public:
  using answer = std::function<void(move_refusal)>;
  using applier = std::function<move_refusal(const table_move&)>;

  // From any thread: queues the move and wakes the game's key wait.
  void post(const table_move& move, answer told);
  // Called by post, outside the inbox's lock; the front end wakes its key wait with it.
  void on_posted(std::function<void()> wake);
  // On the game's thread: applies every waiting move, oldest first; when there were any, runs
  // `after` and then answers each.
  void apply_waiting(const applier& apply, const std::function<void()>& after);

 private:
  std::mutex mutex_;
  std::deque<std::pair<table_move, answer>> waiting_;
  std::function<void()> wake_;
};

}  // namespace hooves::platform

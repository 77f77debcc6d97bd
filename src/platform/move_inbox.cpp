/*
 * Hands moves from the posting threads to the game's thread through a queue under one mutex, with
 * every callback run outside that lock.
 */
#include "platform/move_inbox.h"

#include <vector>

namespace hooves::platform {

void move_inbox::post(const table_move& move, answer told) {
  std::function<void()> wake;
  {
    const std::lock_guard lock(mutex_);
    waiting_.emplace_back(move, std::move(told));
    // Copied under the lock, since on_posted may replace wake_ before the call below.
    wake = wake_;
  }
  if (wake) wake();
}

void move_inbox::on_posted(std::function<void()> wake) {
  const std::lock_guard lock(mutex_);
  wake_ = std::move(wake);
}

void move_inbox::apply_waiting(const applier& apply, const std::function<void()>& after) {
  std::deque<std::pair<table_move, answer>> taken;
  {
    const std::lock_guard lock(mutex_);
    // Emptying the queue in one swap leaves moves posted from here on for the next call.
    taken.swap(waiting_);
  }
  if (taken.empty()) return;
  std::vector<move_refusal> answers;
  for (const auto& [move, told] : taken)
    answers.push_back(apply(move));
  if (after) after();
  for (std::size_t i = 0; i < taken.size(); ++i) {
    if (taken[i].second) taken[i].second(answers[i]);
  }
}

}  // namespace hooves::platform

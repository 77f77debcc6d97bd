/*
 * Runs a worker thread that sleeps until a deadline and then calls back. start and stop change the
 * shared state under the mutex and wake the worker, which checks it again from the top of its
 * loop. The destructor joins the worker, so it waits for a callback already running.
 */
#include "host/countdown.h"

#include <algorithm>

namespace hooves::host {

countdown::countdown(std::chrono::milliseconds length)
    : length_(length), thread_([this] { run(); }) {}

countdown::~countdown() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void countdown::start(std::function<void()> done) {
  {
    const std::lock_guard lock(mutex_);
    if (running_) return;
    running_ = true;
    due_ = clock::now() + length_;
    done_ = std::move(done);
  }
  changed_.notify_all();
}

void countdown::stop() {
  {
    const std::lock_guard lock(mutex_);
    running_ = false;
    done_ = nullptr;
  }
  changed_.notify_all();
}

std::chrono::milliseconds countdown::left() const {
  const std::lock_guard lock(mutex_);
  if (!running_) return std::chrono::milliseconds(0);
  // At least 1, because 0 means not running and the deadline may pass before the worker gets the
  // mutex.
  return std::max(std::chrono::milliseconds(1),
                  std::chrono::duration_cast<std::chrono::milliseconds>(due_ - clock::now()));
}

void countdown::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (ending_) return;
    if (!running_) {
      changed_.wait(lock);
      continue;
    }
    if (changed_.wait_until(lock, due_) == std::cv_status::no_timeout) continue;
    // A stop, or a stop and a new start, can slip in between the timeout and regaining the mutex.
    if (!running_ || clock::now() < due_) continue;
    running_ = false;
    const std::function<void()> done = std::move(done_);
    done_ = nullptr;
    // Unlocked so that the callback may itself call start, stop or left.
    lock.unlock();
    if (done) done();
    lock.lock();
  }
}

}  // namespace hooves::host

#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace hooves::host {

// A few seconds' wait that ends by calling back on a thread of its own, unless it is stopped
// first. Starting it again while it runs changes nothing. Every call is thread-safe.
class countdown {
 public:
  using clock = std::chrono::steady_clock;

  explicit countdown(std::chrono::milliseconds length);
  ~countdown();
  countdown(const countdown&) = delete;
  countdown& operator=(const countdown&) = delete;

  void start(std::function<void()> done);
  void stop();
  // What is left of it; zero when it does not run.
  std::chrono::milliseconds left() const;

 private:
  void run();

  const std::chrono::milliseconds length_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> done_;
  clock::time_point due_;
  bool running_ = false;
  bool ending_ = false;
  std::thread thread_;
};

}  // namespace hooves::host

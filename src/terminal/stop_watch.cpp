/*
 * Adds up how long SIGTSTP keeps the process stopped and takes that sum out of a steady clock. The
 * constructor saves the handler it finds and installs time_the_stop, which runs the saved one,
 * measures on CLOCK_MONOTONIC how long that took and adds it to one atomic total. now() subtracts
 * the total and sleep_until() adds it back.
 */
#include "terminal/stop_watch.h"

#include <time.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <thread>

#include "terminal/restore.h"

namespace hooves::terminal {

namespace {

std::atomic<std::int64_t> nanoseconds_stopped{0};
static_assert(std::atomic<std::int64_t>::is_always_lock_free, "the handler needs it lock-free");

// The handler that was there before; written only while the handler is not installed.
struct sigaction wrapped {};

std::int64_t monotonic_nanoseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Only async-signal-safe calls. The process stops inside the wrapped handler, or inside raise
// when there was none, and carries on from there after SIGCONT.
void time_the_stop(int signal_number, siginfo_t* info, void* context) {
  // The interrupted code may be about to read errno, so the handler leaves it as it found it.
  const int saved_errno = errno;
  const std::int64_t stopped_at = monotonic_nanoseconds();
  if ((wrapped.sa_flags & SA_SIGINFO) != 0) {
    wrapped.sa_sigaction(signal_number, info, context);
  } else if (wrapped.sa_handler != SIG_DFL) {
    wrapped.sa_handler(signal_number);
  } else {
    // Ours is read first and put back afterwards, so the next stop is timed too.
    struct sigaction ours {};
    ::sigaction(signal_number, nullptr, &ours);
    raise_by_default(signal_number);
    ::sigaction(signal_number, &ours, nullptr);
  }
  nanoseconds_stopped.fetch_add(monotonic_nanoseconds() - stopped_at);
  errno = saved_errno;
}

class steady final : public platform::pace_clock {
 public:
  time_point now() override {
    return std::chrono::steady_clock::now() -
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(time_stopped());
  }
  void sleep_until(time_point due) override {
    // due is on the shortened scale of now(): with 5 s stopped, a due of 100 s means waking at 105
    // s on the real clock.
    std::this_thread::sleep_until(
        due + std::chrono::duration_cast<std::chrono::steady_clock::duration>(time_stopped()));
  }
};

}  // namespace

std::chrono::nanoseconds time_stopped() {
  return std::chrono::nanoseconds{nanoseconds_stopped.load()};
}

platform::pace_clock& steady_pace_clock() {
  static steady clock;
  return clock;
}

stop_watch::stop_watch() {
  if (::sigaction(SIGTSTP, nullptr, &previous_) != 0) return;
  if ((previous_.sa_flags & SA_SIGINFO) == 0 && previous_.sa_handler == SIG_IGN) return;
  // Set before the handler goes in, since a SIGTSTP may call it at once.
  wrapped = previous_;
  struct sigaction action {};
  action.sa_sigaction = time_the_stop;
  action.sa_mask = previous_.sa_mask;
  action.sa_flags = SA_SIGINFO | (previous_.sa_flags & SA_RESTART);
  installed_ = ::sigaction(SIGTSTP, &action, nullptr) == 0;
}

stop_watch::~stop_watch() {
  if (installed_) ::sigaction(SIGTSTP, &previous_, nullptr);
}

}  // namespace hooves::terminal

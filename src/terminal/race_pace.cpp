#include "terminal/race_pace.h"

#include <thread>

#include "screen/race_clock.h"
#include "terminal/stop_watch.h"

namespace hooves::terminal {

namespace {

// A race is shown ten frames a second: smooth enough for the eye, and a frame then carries a
// few moves, so the colour changes curses wraps around every frame cost less per move.
constexpr auto race_frame_interval = std::chrono::milliseconds(100);

class steady final : public pace_clock {
 public:
  time_point now() override {
    return std::chrono::steady_clock::now() -
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(time_stopped());
  }
  void sleep_until(time_point due) override {
    std::this_thread::sleep_until(
        due + std::chrono::duration_cast<std::chrono::steady_clock::duration>(time_stopped()));
  }
};

}  // namespace

pace_clock& steady_pace_clock() {
  static steady clock;
  return clock;
}

void race_pacer::pace(std::int16_t step, const std::function<void()>& show) {
  const pace_clock::time_point now = clock_.now();
  if (step <= 1) start_ = now;
  if (step <= 1 || now - last_frame_ >= race_frame_interval) {
    show();
    // Counted from the end of drawing, so that a slow terminal skips frames instead of the
    // race waiting for it.
    last_frame_ = clock_.now();
  }
  clock_.sleep_until(start_ + screen::race_clock(step));
}

void race_pacer::hold() {
  if (!held_since_) held_since_ = clock_.now();
}

void race_pacer::resume() {
  if (!held_since_) return;
  const auto held = clock_.now() - *held_since_;
  start_ += held;
  last_frame_ += held;
  held_since_.reset();
}

}  // namespace hooves::terminal

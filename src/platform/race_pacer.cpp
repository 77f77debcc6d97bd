#include "platform/race_pacer.h"

#include "platform/race_clock.h"

namespace hooves::platform {

namespace {

// A race is shown ten frames a second: smooth enough for the eye, and a frame then carries a
// few moves, so what a front end spends on every frame costs less per move.
constexpr auto race_frame_interval = std::chrono::milliseconds(100);

}  // namespace

void race_pacer::pace(std::int16_t step, const std::function<void()>& show) {
  const pace_clock::time_point now = clock_.now();
  if (step <= 1) start_ = now;
  if (step <= 1 || now - last_frame_ >= race_frame_interval) {
    show();
    // Counted from the end of drawing, so that a slow screen skips frames instead of the
    // race waiting for it.
    last_frame_ = clock_.now();
  }
  clock_.sleep_until(start_ + race_clock(step));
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

}  // namespace hooves::platform

#include "platform/race_pacer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/race_clock.h"

namespace hooves::platform {
namespace {

using std::chrono::milliseconds;

// Time that passes only when the pacer sleeps or a frame takes long to draw.
class hand_clock final : public pace_clock {
 public:
  time_point now() override { return now_; }
  void sleep_until(time_point due) override {
    if (due > now_) now_ = due;
  }
  void pass(std::chrono::nanoseconds time) { now_ += time; }

 private:
  time_point now_ = time_point{} + std::chrono::hours(1);
};

// A race run through the pacer, with the time of every frame shown.
struct paced_race {
  hand_clock clock;
  race_pacer pacer{clock};
  pace_clock::time_point start = clock.now();
  std::vector<pace_clock::time_point> frames;
  std::vector<std::int16_t> shown_steps;

  void run(std::int16_t from, std::int16_t to, milliseconds drawing = milliseconds(0)) {
    for (std::int16_t step = from; step <= to; ++step) {
      pacer.pace(step, [&] {
        frames.push_back(clock.now());
        shown_steps.push_back(step);
        clock.pass(drawing);
      });
    }
  }
};

TEST(RacePace, AQuickTerminalShowsTenFramesASecondAndEveryStepOnTime) {
  constexpr std::int16_t steps = 2000;
  paced_race race;
  race.run(1, steps);

  EXPECT_EQ(race.clock.now() - race.start, race_clock(steps));
  ASSERT_FALSE(race.shown_steps.empty());
  EXPECT_EQ(race.shown_steps.front(), 1);
  for (std::size_t i = 1; i < race.frames.size(); ++i) {
    EXPECT_GE(race.frames[i] - race.frames[i - 1], milliseconds(100)) << "frame " << i;
  }
  // The steps come far more often than frames; each frame carries several of them.
  const auto tenths = std::chrono::duration_cast<milliseconds>(race_clock(steps)).count() / 100;
  EXPECT_LE(race.frames.size(), static_cast<std::size_t>(tenths + 1));
  EXPECT_GE(race.frames.size(), static_cast<std::size_t>(tenths * 8 / 10));
}

TEST(RacePace, AfterAStallTheRaceCatchesUpWithoutShowingTheStepsItSkips) {
  constexpr std::int16_t steps = 1000;
  paced_race race;
  race.run(1, 100);
  // The next frame takes a whole second to draw; the steps due meanwhile run at once.
  race.clock.pass(milliseconds(100));
  race.run(101, 101, milliseconds(1000));
  const std::size_t frames_before = race.frames.size();
  const pace_clock::time_point after_stall = race.clock.now();
  race.run(102, steps);

  EXPECT_EQ(race.clock.now() - race.start, race_clock(steps));
  std::int16_t caught_up = 102;
  while (race.start + race_clock(caught_up) < after_stall)
    ++caught_up;
  ASSERT_GT(caught_up, 200);
  ASSERT_GT(race.shown_steps.size(), frames_before);
  // The first frame after the stall shows the race where it should be by then.
  EXPECT_GE(race.shown_steps[frames_before], caught_up);
}

TEST(RacePace, AHeldRaceGoesOnFromWhereItStoodAtItsUsualPace) {
  constexpr std::int16_t steps = 2000;
  paced_race held;
  held.run(1, 400);
  const pace_clock::time_point at_hold = held.clock.now();
  held.pacer.hold();
  held.clock.pass(milliseconds(3000));
  held.pacer.hold();  // a second hold changes nothing
  held.pacer.resume();
  const std::size_t frames_before = held.frames.size();
  held.run(401, steps);

  EXPECT_EQ(held.clock.now() - held.start, race_clock(steps) + milliseconds(3000));
  ASSERT_GT(held.frames.size(), frames_before);
  // Nothing is skipped to catch up: the next frame shows the step after the hold.
  EXPECT_EQ(held.shown_steps[frames_before], 401);
  EXPECT_GE(held.frames[frames_before] - at_hold, milliseconds(3000));
  paced_race plain;
  plain.run(1, steps);
  EXPECT_EQ(held.frames.size(), plain.frames.size());
  held.pacer.resume();  // without a hold, nothing happens
  EXPECT_EQ(held.clock.now() - held.start, race_clock(steps) + milliseconds(3000));
}

TEST(RacePace, EachRaceStartsItsClockAfresh) {
  paced_race race;
  race.run(1, 500);
  race.clock.pass(milliseconds(30000));
  const pace_clock::time_point second_start = race.clock.now();
  const std::size_t frames_before = race.frames.size();
  race.run(1, 500);

  ASSERT_GT(race.frames.size(), frames_before);
  EXPECT_EQ(race.frames[frames_before], second_start);
  EXPECT_EQ(race.shown_steps[frames_before], 1);
  EXPECT_EQ(race.clock.now() - second_start, race_clock(500));
}

}  // namespace
}  // namespace hooves::platform

/*
 * Checks the mapping from a race's step number to the time elapsed since its start. Some tests
 * bound the total for typical and longest races, and the last walks through the whole positive
 * range of steps.
 */
#include "platform/race_clock.h"

#include <gtest/gtest.h>

#include <limits>

namespace hooves::platform {
namespace {

using seconds = std::chrono::duration<double>;

TEST(RaceClock, TheClockStartsAtTheFirstStep) {
  EXPECT_EQ(race_clock(1).count(), 0);
  EXPECT_EQ(race_clock(0).count(), 0);
  EXPECT_EQ(race_clock(-32768).count(), 0);
}

TEST(RaceClock, ATypicalRaceTakesAboutFiveSeconds) {
  struct pace_case {
    std::int16_t steps;
    double at_least;
    double at_most;
  };
  const pace_case cases[] = {{1000, 3.5, 5.0}, {2000, 4.5, 6.0}, {3000, 5.0, 6.5}};
  for (const pace_case& c : cases) {
    const double taken = seconds(race_clock(c.steps)).count();
    EXPECT_GE(taken, c.at_least) << c.steps << " steps";
    EXPECT_LE(taken, c.at_most) << c.steps << " steps";
  }
}

TEST(RaceClock, TheLongestRaceIsNotMuchOverTenSeconds) {
  const double taken = seconds(race_clock(std::numeric_limits<std::int16_t>::max())).count();
  EXPECT_GE(taken, 9.0);
  EXPECT_LE(taken, 11.5);
}

TEST(RaceClock, EveryStepComesAfterTheOneBefore) {
  // The counter is an int because a 16-bit one could not pass 32767 to end the loop.
  for (int step = 2; step <= std::numeric_limits<std::int16_t>::max(); ++step) {
    const auto before = race_clock(static_cast<std::int16_t>(step - 1));
    const auto now = race_clock(static_cast<std::int16_t>(step));
    // Equal times are accepted, but time may not run backwards. ASSERT stops at the first bad step
    // instead of reporting thousands.
    ASSERT_GE(now, before) << "step " << step;
    // No single step waits long enough to look like a stall.
    ASSERT_LE(now - before, std::chrono::milliseconds(20)) << "step " << step;
  }
}

}  // namespace
}  // namespace hooves::platform

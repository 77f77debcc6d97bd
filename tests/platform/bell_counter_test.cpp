/*
 * Sounds beeps on a bare text screen and checks how many the counter reports at each showing. The
 * counter is built after the earlier beeps and before the bursts, which is what separates old
 * bells from new.
 */
#include "platform/bell_counter.h"

#include <gtest/gtest.h>

#include <vector>

namespace hooves::platform {
namespace {

TEST(BellCounter, RingsEachBellOnceAndABurstAsAtMostFour) {
  struct bell_case {
    const char* name;
    int before;                 // bells asked before the front end opened
    std::vector<int> asked;     // bells asked between two showings
    std::vector<int> expected;  // bells rung at each showing
  };
  const bell_case cases[] = {
      {"none", 0, {0, 0}, {0, 0}},
      {"one at a time", 0, {1, 0, 1}, {1, 0, 1}},
      {"a burst is cut short", 0, {9, 2}, {4, 2}},
      {"exactly four", 0, {4}, {4}},
      {"bells from before are not rung again", 3, {0, 1}, {0, 1}},
  };
  for (const bell_case& c : cases) {
    text_screen screen;
    for (int i = 0; i < c.before; ++i)
      screen.sound_beep();
    bell_counter bells(screen);
    std::vector<int> rung;
    for (const int asked : c.asked) {
      for (int i = 0; i < asked; ++i)
        screen.sound_beep();
      // Asking 9 and then 2 must give 4 and then 2: the five bells over the limit are dropped, not
      // carried into the next showing.
      rung.push_back(bells.due());
    }
    EXPECT_EQ(rung, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace hooves::platform

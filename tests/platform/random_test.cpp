/*
 * Exercises rounding and the two sources of random fractions: the seeded one is held to its range
 * and to repeating under a seed, the scripted one to its order and to what follows once the script
 * is used up.
 */
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/random.h"

namespace hooves::platform {
namespace {

TEST(RoundReal, IsFloorOfXPlusAHalf) {
  // Adding a half and flooring sends ties upward: -0.5 becomes 0, while -0.51 gives floor(-0.01),
  // which is -1.
  const std::pair<double, int> cases[] = {{0.0, 0},   {0.49, 0}, {0.5, 1},    {4.5, 5},
                                          {4.499, 4}, {-0.5, 0}, {-0.51, -1}, {19.99, 20}};
  for (const auto& [x, rounded] : cases)
    EXPECT_EQ(round_real(x), rounded) << x;
}

TEST(SeededRandom, StaysInTheUnitInterval) {
  seeded_random r(42);
  for (int i = 0; i < 100000; ++i) {
    const double x = r.random_fraction();
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
  }
}

TEST(SeededRandom, SameSeedSameNumbersAndUnseededRunsDiffer) {
  seeded_random a(7), b(7);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(a.random_fraction(), b.random_fraction());
  seeded_random c, d;
  bool differ = false;
  for (int i = 0; i < 10; ++i)
    differ |= c.random_fraction() != d.random_fraction();
  EXPECT_TRUE(differ);
}

TEST(ScriptedRandom, HandsOutTheScriptThenTheFallbackOrFails) {
  scripted_random scripted;
  scripted.then({0.25, 0.75});
  EXPECT_EQ(scripted.random_fraction(), 0.25);
  EXPECT_EQ(scripted.random_fraction(), 0.75);
  EXPECT_THROW(scripted.random_fraction(), std::logic_error);

  // Built with a seed, the source goes on with fractions in range after the script instead of
  // throwing.
  scripted_random with_fallback(3);
  with_fallback.then(0.5);
  EXPECT_EQ(with_fallback.random_fraction(), 0.5);
  const double next = with_fallback.random_fraction();
  EXPECT_GE(next, 0.0);
  EXPECT_LT(next, 1.0);
}

}  // namespace
}  // namespace hooves::platform

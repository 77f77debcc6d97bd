#include "model/finish_chances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace hooves::model {
namespace {

// How close the integration comes to the exact chances.
constexpr double integration_error = 1e-8;

// The chance that horse `first` is the first to finish, counted on the sequence of advances
// alone: until somebody finishes, each advance belongs to horse j with chance q_j, its speed's
// share of the total. Horse i wins when its 24th advance comes while every other horse j has
// k_j < 24 advances, which has the multinomial chance (23 + K)! / (23! prod k_j!) q_i^24
// prod q_j^k_j, K the sum of the k_j. Summed over every k (24^4 terms for five horses).
double first_by_counting(const std::vector<double>& speeds, std::size_t first) {
  const double total = std::accumulate(speeds.begin(), speeds.end(), 0.0);
  std::vector<double> log_share;
  for (std::size_t j = 0; j < speeds.size(); ++j)
    if (j != first) log_share.push_back(std::log(speeds[j] / total));
  const double log_first = std::log(speeds[first] / total);
  const int need = advances_to_finish - 1;
  std::vector<double> log_factorial(advances_to_finish * speeds.size() + 1, 0);
  for (std::size_t k = 1; k < log_factorial.size(); ++k)
    log_factorial[k] = log_factorial[k - 1] + std::log(static_cast<double>(k));

  double chance = 0;
  std::vector<int> k(log_share.size(), 0);
  for (;;) {
    int sum = 0;
    double log_term = advances_to_finish * log_first - log_factorial[need];
    for (std::size_t j = 0; j < k.size(); ++j) {
      sum += k[j];
      log_term += k[j] * log_share[j] - log_factorial[k[j]];
    }
    chance += std::exp(log_term + log_factorial[need + sum]);
    std::size_t j = 0;
    while (j < k.size() && ++k[j] > need)
      k[j++] = 0;
    if (j == k.size()) return chance;
  }
}

TEST(FinishChances, AgreeWithCountingTheAdvances) {
  const std::vector<std::vector<double>> fields = {
      {52, 64, 75, 86, 99}, {50, 50, 50, 90, 90}, {5, 6, 7, 8, 9}, {99, 50, 50}};
  for (const auto& speeds : fields) {
    const auto chances = chances_for(speeds);
    for (std::size_t i = 0; i < speeds.size(); ++i) {
      EXPECT_NEAR(chances.at_place[i][0], first_by_counting(speeds, i), integration_error)
          << "horse " << i << " of a field starting at " << speeds[0];
    }
  }
}

TEST(FinishChances, EveryPlaceAndPairAddsUp) {
  const std::vector<double> speeds = {52, 64, 75, 86, 99};
  const auto chances = chances_for(speeds);
  for (std::size_t k = 0; k < placed; ++k) {
    double taken = 0;
    for (std::size_t i = 0; i < speeds.size(); ++i)
      taken += chances.at_place[i][k];
    EXPECT_NEAR(taken, 1, integration_error) << "place " << k;
  }
  double pairs = 0;
  for (std::size_t i = 0; i < speeds.size(); ++i) {
    double first = 0;
    double second = 0;
    for (std::size_t j = 0; j < speeds.size(); ++j) {
      first += chances.first_then[i][j];
      second += chances.first_then[j][i];
      if (j > i) pairs += chances.quinella(i, j);
    }
    EXPECT_NEAR(first, chances.at_place[i][0], integration_error) << "horse " << i;
    EXPECT_NEAR(second, chances.at_place[i][1], integration_error) << "horse " << i;
    EXPECT_EQ(chances.first_then[i][i], 0);
  }
  EXPECT_NEAR(pairs, 1, integration_error);
}

TEST(FinishChances, AnEvenFieldIsAnyonesRace) {
  const auto chances = chances_for({70, 70, 70, 70, 70});
  for (std::size_t i = 0; i < 5; ++i) {
    for (std::size_t k = 0; k < placed; ++k)
      EXPECT_NEAR(chances.at_place[i][k], 0.2, integration_error);
    for (std::size_t j = i + 1; j < 5; ++j)
      EXPECT_NEAR(chances.quinella(i, j), 0.1, integration_error);
  }
  // Faster horses run the same race in fewer steps, in proportion.
  EXPECT_NEAR(chances_for({35, 35, 35, 35, 35}).mean_steps, 2 * chances.mean_steps, 1e-6);
}

// With three horses the race ends when the last of them finishes, so every horse runs its whole
// way and the steps are the picks each needs: 24 advances at speed / 1000 apiece.
TEST(FinishChances, ARaceOfThreeTakesEveryHorsesWholeWay) {
  EXPECT_NEAR(chances_for({50, 75, 99}).mean_steps, 24000.0 / 50 + 24000.0 / 75 + 24000.0 / 99,
              1e-6);
}

TEST(FinishChances, RefuseWhatIsNoRace) {
  EXPECT_THROW(chances_for({70, 80}), std::invalid_argument);
  EXPECT_THROW(chances_for({70, 0, 80}), std::invalid_argument);
}

}  // namespace
}  // namespace hooves::model

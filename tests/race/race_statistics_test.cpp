// The real race, run many times on fixed seeds, against the chances its rules imply.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "model/finish_chances.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "race/field_draw.h"
#include "race/race_run.h"
#include "records/record_store.h"
#include "support/fixtures.h"

namespace hooves::race {
namespace {

using records::speed_value;

// How the random source may be bent to show that the check catches a fault in the race, with
// the race itself untouched.
enum class fault {
  none,
  // Draws from 0.9 up are moved down to [0.7, 0.8): the pick's top value then never folds back
  // to post 1 but lands on post 5, so post 1 is picked half as often and post 5 half as often
  // again. The advance draws that matter (below 0.1) are left as they were.
  pick_never_folds,
  // The last thousandth of the draws is moved to the very start: every advance then comes with
  // chance (speed + 1) / 1000, as if the threshold were off by one, while each post is still
  // picked with chance 1/5.
  threshold_one_up,
};

class bent_random final : public platform::random_source {
 public:
  bent_random(std::uint64_t seed, fault f) : inner_(seed), fault_(f) {}
  double random_fraction() override {
    const double r = inner_.random_fraction();
    switch (fault_) {
      case fault::none:
        break;
      case fault::pick_never_folds:
        return r >= 0.9 ? r - 0.2 : r;
      case fault::threshold_one_up:
        return r >= 0.999 ? r - 0.999 : r;
    }
    return r;
  }

 private:
  platform::seeded_random inner_;
  fault fault_;
};

// The chance of a count at least as far from n * chance as this one, on either side, for n
// independent trials (the binomial tails, exact, however small the counts).
double two_sided_tail(int count, int n, double chance) {
  const auto log_term = [&](int k) {
    return std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0) +
           k * std::log(chance) + (n - k) * std::log1p(-chance);
  };
  double below = 0;
  double above = 0;
  for (int k = 0; k <= n; ++k) {
    const double term = std::exp(log_term(k));
    if (k <= count) below += term;
    if (k >= count) above += term;
  }
  return std::min(1.0, 2 * std::min(below, above));
}

// Bounds that a sound race stays within with all but a tiny chance: at most 1.5 in 10 000 that
// one of the fifteen place counts falls outside, about 1 in 10 000 for the mean length of 30
// races (Student's t with 29 degrees of freedom beyond 4.5), while the faults above land far
// outside them: the skewed pick at a tail near 1e-13, the threshold ten standard errors off.
constexpr double rarest_tail_allowed = 1e-5;
constexpr double steps_deviation_allowed = 4.5;  // standard errors of the mean length

struct agreement {
  double rarest_tail = 1;  // of the fifteen (horse, place) counts
  std::string rarest_cell;
  double steps_deviation = 0;  // of the mean length, in standard errors
  bool places_agree() const { return rarest_tail >= rarest_tail_allowed; }
  bool steps_agree() const { return std::abs(steps_deviation) <= steps_deviation_allowed; }
};

// Runs the given number of whole races of one field, posts 1 to 5 at these race speeds, and
// compares how the horses finished and how long the races took with the model.
agreement run_races(const std::array<speed_value, 5>& speeds, int races, std::uint64_t seed,
                    fault f) {
  platform::text_screen screen;
  platform::enter_forever keys;
  bent_random random(seed, f);
  platform::memory_file_reader files;
  platform::counting_pacer pace;
  game g({screen, keys, random, files, pace});
  testing::lay_out_screen(g);
  testing::place_field(g, {1, 2, 3, 4, 5}, speeds, speeds);
  compute_odds(g);

  std::array<std::array<int, model::placed>, 5> finished{};
  double steps = 0;
  double squared_steps = 0;
  for (int race = 0; race < races; ++race) {
    const std::uint64_t before = pace.steps;
    run_race(g);
    const auto length = static_cast<double>(pace.steps - before);
    steps += length;
    squared_steps += length * length;
    std::size_t place = 0;
    for (const auto& result : g.records.all<records::horse_result>())
      ++finished[result.post - 1][place++];
    EXPECT_EQ(place, model::placed) << "race " << race << " did not finish";
  }

  const auto chances = model::chances_for(std::vector<double>(speeds.begin(), speeds.end()));
  agreement out;
  for (std::size_t post = 0; post < 5; ++post) {
    for (std::size_t place = 0; place < model::placed; ++place) {
      const double tail =
          two_sided_tail(finished[post][place], races, chances.at_place[post][place]);
      if (tail < out.rarest_tail) {
        out.rarest_tail = tail;
        out.rarest_cell = "post " + std::to_string(post + 1) + " in place " +
                          std::to_string(place + 1) + ": " + std::to_string(finished[post][place]) +
                          " of " + std::to_string(races) + ", expected " +
                          std::to_string(chances.at_place[post][place] * races);
      }
    }
  }
  const double mean = steps / races;
  const double spread = std::sqrt((squared_steps - races * mean * mean) / (races - 1));
  out.steps_deviation = (mean - chances.mean_steps) / (spread / std::sqrt(races));
  return out;
}

// A field as the game draws them, and one crawling at the speeds where one point of speed
// matters most. Enough races to catch the faults below, few enough to run in a second or two.
constexpr std::array<speed_value, 5> drawn_field = {86, 52, 64, 75, 99};
constexpr int drawn_races = 200;
constexpr std::array<speed_value, 5> crawling_field = {9, 8, 7, 6, 5};
constexpr int crawling_races = 30;

TEST(RaceStatistics, FinishesAsTheRulesImplyAtTheGamesSpeeds) {
  const auto found = run_races(drawn_field, drawn_races, 20261222, fault::none);
  EXPECT_TRUE(found.places_agree()) << found.rarest_cell;
  EXPECT_TRUE(found.steps_agree()) << found.steps_deviation;
}

TEST(RaceStatistics, FinishesAsTheRulesImplyAtCrawlingSpeeds) {
  const auto found = run_races(crawling_field, crawling_races, 1, fault::none);
  EXPECT_TRUE(found.places_agree()) << found.rarest_cell;
  EXPECT_TRUE(found.steps_agree()) << found.steps_deviation;
}

TEST(RaceStatistics, CatchesAPickThatNeverFoldsBack) {
  const auto found = run_races(crawling_field, crawling_races, 1, fault::pick_never_folds);
  EXPECT_FALSE(found.places_agree()) << found.rarest_cell;
}

TEST(RaceStatistics, CatchesAnAdvanceThresholdOffByOne) {
  const auto found = run_races(crawling_field, crawling_races, 1, fault::threshold_one_up);
  EXPECT_FALSE(found.steps_agree()) << found.steps_deviation;
}

}  // namespace
}  // namespace hooves::race

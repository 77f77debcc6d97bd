#pragma once

#include <array>
#include <cstddef>
#include <vector>

// What the rules of the race imply, worked out on paper rather than by running the race: the
// chance of each finishing place and the expected length of a race, for given race speeds.
// Nothing here calls the game; the audit and the race's statistical test hold the game to it.
namespace hooves::model {

// Advances a horse needs from the start to the finish line.
inline constexpr int advances_to_finish = 24;
// The race stops when the third horse finishes.
inline constexpr std::size_t placed = 3;

struct finish_chances {
  // at_place[i][k]: the chance that horse i finishes in place k (0 first, 1 second, 2 third).
  std::vector<std::array<double, placed>> at_place;
  // first_then[i][j]: the chance that horse i finishes first and horse j second.
  std::vector<std::vector<double>> first_then;
  // Expected steps of the race, the step of the third finisher included.
  double mean_steps = 0;

  // The chance that horse i finishes within the first `places` places.
  double within(std::size_t horse, std::size_t places) const;
  // The chance that horses i and j finish first and second, in either order.
  double quinella(std::size_t i, std::size_t j) const {
    return first_then[i][j] + first_then[j][i];
  }
};

// For horses with the given race speeds (a horse advances with chance speed / 1000 when it is
// picked); at least three horses, every speed above 0.
finish_chances chances_for(const std::vector<double>& race_speeds);

}  // namespace hooves::model

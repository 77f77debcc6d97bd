/*
 * Gives the speed to show for the horse at a post, with a mark for how its race speed compares. A
 * recorded pair of speeds goes before the stable's base speed, which has no mark.
 */
#include "field/published_speed.h"

#include "field/stable.h"
#include "records/record_store.h"

namespace hooves::field {

using records::horse_old_new_speed;
using records::speed_value;

namespace {

// A difference of 1 does not count: for 50 published, 49 to 51 give none, 52 up and 48 down.
trend trend_of(speed_value published, speed_value race_speed) {
  // Game arithmetic is 16-bit and wraps.
  if (race_speed > static_cast<speed_value>(published + 1)) return trend::up;
  if (race_speed < static_cast<speed_value>(published - 1)) return trend::down;
  return trend::none;
}

}  // namespace

std::optional<published_speed> published_speed_at(const game& g, records::post_number post) {
  const auto stable = stable_number_at(g, post);
  if (!stable) return std::nullopt;
  // Speeds are kept by stable number, so the post has to be turned into one first.
  const auto speeds = g.records.first_record<horse_old_new_speed>(
      [stable](const horse_old_new_speed& s) { return s.stable == *stable; });
  if (speeds)
    return published_speed{speeds->old_speed, trend_of(speeds->old_speed, speeds->new_speed)};
  const auto horse = stable_horse(*stable);
  if (!horse) return std::nullopt;
  return published_speed{horse->base_speed, trend::none};
}

}  // namespace hooves::field

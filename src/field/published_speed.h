#pragma once

#include <optional>

#include "game/game.h"
#include "records/values.h"

namespace hooves::field {

// How a horse's race speed stands to the speed the players are shown: more than one above it,
// within one of it, or more than one below it.
enum class trend { up, none, down };

struct published_speed {
  records::speed_value speed = 0;
  trend mark = trend::none;
  friend bool operator==(const published_speed&, const published_speed&) = default;
};

// The published speed of the horse at a post and its trend; empty for a post without a horse.
// A horse without a speed record yet publishes its base speed, with no trend.
std::optional<published_speed> published_speed_at(const game& g, records::post_number post);

}  // namespace hooves::field

#pragma once

#include <optional>
#include <string_view>

#include "game/game.h"
#include "records/constant_tables.h"
#include "records/values.h"

namespace hooves::field {

// A stable horse by stable number; empty outside 1 to 20.
std::optional<records::stable_entry> stable_horse(records::stable_number stable);
// Its name, only when its base speed is the given one.
std::optional<std::string_view> stable_horse(records::stable_number stable,
                                             records::speed_value base_speed);
constexpr int stable_size() {
  return static_cast<int>(records::stable_table.size());
}

// The stable number of the horse at a post of the current field.
std::optional<records::stable_number> stable_number_at(const game& g, records::post_number post);

}  // namespace hooves::field

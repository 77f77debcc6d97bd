/*
 * Looks horses up in the constant stable table by number, and finds the number of the horse at a
 * post by searching the game's records.
 */
#include "field/stable.h"

#include "records/record_store.h"

namespace hooves::field {

using records::post_number;
using records::speed_value;
using records::stable_number;

std::optional<records::stable_entry> stable_horse(stable_number stable) {
  // Stable numbers start at 1 and the table at index 0, so 20 reads index 19, while 0 and 21 give
  // nothing.
  if (stable < 1 || stable > stable_size()) return std::nullopt;
  return records::stable_table[static_cast<std::size_t>(stable - 1)];
}

std::optional<std::string_view> stable_horse(stable_number stable, speed_value base_speed) {
  const auto horse = stable_horse(stable);
  if (!horse || horse->base_speed != base_speed) return std::nullopt;
  return horse->name;
}

std::optional<stable_number> stable_number_at(const game& g, post_number post) {
  const auto horse = g.records.first_record<records::horse_id>(
      [post](const records::horse_id& h) { return h.post == post; });
  if (!horse) return std::nullopt;
  return horse->stable;
}

}  // namespace hooves::field

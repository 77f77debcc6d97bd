/*
 * Builds the texts that name horses and their odds, from the game's records and the stable.
 * horse_label for one post is the base: odds_label puts the odds before it, and bet_choice_label
 * makes such a line for each odds record of a kind. Quinella lines carry the pair's number instead
 * of a name.
 */
#include "field/labels.h"

#include "field/odds.h"
#include "field/stable.h"
#include "platform/text_helpers.h"
#include "records/record_store.h"

namespace hooves::field {

using records::entry_number;
using records::horse_id;
using records::horse_odds;
using records::odds_kind;
using records::post_number;

std::optional<std::string> horse_label(const game& g, post_number post) {
  const auto stable = stable_number_at(g, post);
  if (!stable) return std::nullopt;
  const auto horse = stable_horse(*stable);
  if (!horse) return std::nullopt;
  return platform::concat_text(
      platform::concat_text(platform::concat_text("#", platform::int_to_text(post)), " "),
      horse->name);
}

std::vector<std::pair<post_number, std::string>> horse_label(const game& g) {
  std::vector<std::pair<post_number, std::string>> labels;
  for (const horse_id& horse : g.records.all<horse_id>()) {
    // A horse whose post yields no label is left out of the list.
    if (auto label = horse_label(g, horse.post)) labels.emplace_back(horse.post, *label);
  }
  return labels;
}

std::string odds_label(const game& g, post_number post, records::odds_value odds) {
  if (odds <= 0) return "";
  // A post without a horse leaves the odds alone, as in "5:1 ".
  return platform::concat_text(platform::concat_text(platform::int_to_text(odds), ":1 "),
                               horse_label(g, post).value_or(""));
}

std::vector<std::string> bet_choice_label(const game& g, odds_kind kind) {
  std::vector<std::string> lines;
  for (const horse_odds& o : g.records.all<horse_odds>()) {
    // Odds of 0 still add a line, an empty one, so line n goes on matching the nth record of the
    // kind.
    if (o.kind == kind) lines.push_back(odds_label(g, o.entry, o.odds));
  }
  return lines;
}

std::vector<std::string> quinella_label(const game& g) {
  std::vector<std::string> lines;
  for (entry_number pair : records::quinella_pair) {
    const auto odds = odds_of(g, pair, odds_kind::quinella);
    if (!odds || *odds <= 0) continue;
    lines.push_back("   " + platform::int_to_text(pair) + "  " + platform::int_to_text(*odds) +
                    ":1  ");
  }
  return lines;
}

}  // namespace hooves::field

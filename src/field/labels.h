#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/game.h"
#include "records/values.h"

namespace hooves::field {

// "#3 Jitter Bug": "#", the post, a blank and the stable name; empty for a post without a horse.
std::optional<std::string> horse_label(const game& g, records::post_number post);
// Every post of the field with its label, in post order.
std::vector<std::pair<records::post_number, std::string>> horse_label(const game& g);

// "5:1 #1 Lover's Lane"; the empty text for odds 0.
std::string odds_label(const game& g, records::post_number post, records::odds_value odds);

// The game's word for a kind of odds and of bet: "Win", "Place", "Show", "Quinella".
constexpr std::string_view odds_word(records::odds_kind kind) {
  switch (kind) {
    case records::odds_kind::win:
      return "Win";
    case records::odds_kind::place:
      return "Place";
    case records::odds_kind::show:
      return "Show";
    case records::odds_kind::quinella:
      return "Quinella";
  }
  return "";
}

// One horse-menu line per odds record of the kind, in record order (posts 1 to 5).
std::vector<std::string> bet_choice_label(const game& g, records::odds_kind kind);

// One line per pair with quinella odds above 0, in pair order: "   12  8:1  ".
std::vector<std::string> quinella_label(const game& g);

}  // namespace hooves::field

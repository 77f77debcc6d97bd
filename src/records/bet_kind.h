#pragma once

#include <optional>
#include <string>

#include "records/values.h"

namespace hooves::records {

// What a bet is on, or what a betting choice came to.
struct bet_kind {
  enum class alternative { done_betting, no_bet, w, p, s, q };

  alternative alt = alternative::no_bet;
  game_int argument = 0;  // the post of w, p and s; the pair of q; 0 otherwise

  static constexpr bet_kind done_betting() { return {alternative::done_betting, 0}; }
  static constexpr bet_kind no_bet() { return {alternative::no_bet, 0}; }
  static constexpr bet_kind w(post_number post) { return {alternative::w, post}; }
  static constexpr bet_kind p(post_number post) { return {alternative::p, post}; }
  static constexpr bet_kind s(post_number post) { return {alternative::s, post}; }
  static constexpr bet_kind q(entry_number pair) { return {alternative::q, pair}; }

  // True for w, p, s and q: the kinds that name an entry and cost a stake.
  constexpr bool is_bet() const {
    return alt != alternative::done_betting && alt != alternative::no_bet;
  }

  friend bool operator==(const bet_kind&, const bet_kind&) = default;
};

// The kind of odds a bet is paid at; empty for done_betting and no_bet.
constexpr std::optional<odds_kind> odds_kind_of(bet_kind::alternative alt) {
  switch (alt) {
    case bet_kind::alternative::w:
      return odds_kind::win;
    case bet_kind::alternative::p:
      return odds_kind::place;
    case bet_kind::alternative::s:
      return odds_kind::show;
    case bet_kind::alternative::q:
      return odds_kind::quinella;
    case bet_kind::alternative::done_betting:
    case bet_kind::alternative::no_bet:
      break;
  }
  return std::nullopt;
}

// The written form: w(3), q(12), no_bet, done_betting.
std::string written_form(const bet_kind& kind);

}  // namespace hooves::records

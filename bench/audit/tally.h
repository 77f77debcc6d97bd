#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "audit/played_race.h"

namespace hooves::audit {

// Sums over games of one figure: n bets (or races) returning x in all, where the model expected
// m. Games are the independent units, so the intervals come from the spread between games.
struct moments {
  double games = 0;
  double n = 0, x = 0, m = 0;
  double xx = 0, nn = 0, xn = 0, dd = 0, dn = 0;  // d = x - m

  void add_game(double game_n, double game_x, double game_m);
  void merge(const moments& other);
};

// A figure with its 95% confidence interval, what the model expects, and how far the two lie
// apart in standard errors of their difference.
struct figure {
  double count = 0;
  double value = 0;
  double low = 0;
  double high = 0;
  double model = 0;
  double deviation = 0;
  bool model_within() const { return low <= model && model <= high; }
};
figure figure_of(const moments& sums);

inline constexpr std::size_t kinds = 4;  // Win, Place, Show, Quinella
inline constexpr std::size_t marks = 3;  // up, none, down
inline constexpr std::size_t mark_pairs = 6;
inline constexpr std::size_t longest_race = 32768;

// How a kind's bets are broken down: by rank by published speed (for a Quinella the pair of
// ranks) and by trend mark (the pair of marks).
constexpr std::size_t ranks_of(std::size_t kind) {
  return entries_of(kind);
}
constexpr std::size_t marks_of(std::size_t kind) {
  return kind < 3 ? marks : mark_pairs;
}

// Everything the audit counts, for any number of games; tallies of disjoint games merge.
class tally {
 public:
  tally();

  void start_game();
  void add_race(const played_race& race);
  void end_game();
  void merge(const tally& other);

  const moments& overall(std::size_t kind) const { return sums_[offset(kind)]; }
  const moments& by_rank(std::size_t kind, std::size_t rank) const {
    return sums_[offset(kind) + 1 + rank];
  }
  const moments& by_mark(std::size_t kind, std::size_t mark) const {
    return sums_[offset(kind) + 1 + ranks_of(kind) + mark];
  }
  const moments& by_rank_and_mark(std::size_t kind, std::size_t rank, std::size_t mark) const {
    return sums_[offset(kind) + 1 + ranks_of(kind) + marks_of(kind) + rank * marks_of(kind) + mark];
  }
  // The bookie's take per race from five players with one random $2 bet each: any of the
  // 25 bets on offer alike, or a kind first and then an entry of it.
  const moments& take_any_bet() const { return sums_[take_any_]; }
  const moments& take_kind_first() const { return sums_[take_kind_first_]; }
  const moments& steps() const { return sums_[steps_]; }

  std::uint64_t races = 0;
  std::uint64_t cancelled = 0;
  std::uint64_t games = 0;
  std::array<std::uint64_t, kinds> odds_posted{};
  std::array<std::uint64_t, kinds> zero_odds_posted{};
  std::uint64_t races_with_zero_off_favourite = 0;  // a Show at 0:1 on a horse not the favourite
  std::uint64_t races_with_two_favourites = 0;
  std::vector<std::uint64_t> length_counts;  // races by their length in steps

  std::size_t figures() const { return sums_.size(); }
  const moments& figure_sums(std::size_t i) const { return sums_[i]; }

 private:
  static std::size_t offset(std::size_t kind);
  void add(std::size_t cell, double x, double m);

  struct in_game {
    double n = 0, x = 0, m = 0;
  };
  std::size_t take_any_ = 0, take_kind_first_ = 0, steps_ = 0;
  std::vector<moments> sums_;
  std::vector<in_game> game_;
};

}  // namespace hooves::audit

/*
 * Turns played races into sums per figure, and those sums into estimates with intervals. The sums
 * lie in one flat array: a block of cells per bet kind, then the bookie's two takes and the race
 * length. add_race puts a race's actual and expected returns into the open game's cells, and
 * end_game folds those into the lasting sums as a single draw. Each game therefore needs
 * start_game, its add_race calls and end_game in that order; after that, tallies can be merged and
 * figure_of can read their sums.
 */
#include "audit/tally.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "model/finish_chances.h"
#include "records/constant_tables.h"
#include "records/quinella.h"

namespace hooves::audit {

namespace {

constexpr double z95 = 1.959963984540054;

// One cell for the whole kind, then one per rank, per mark, and per rank with mark. With five
// horses a Win takes 1 + 5 + 3 + 15 = 24 cells and a Quinella 1 + 10 + 6 + 60 = 77.
constexpr std::size_t cells_of(std::size_t kind) {
  return 1 + ranks_of(kind) + marks_of(kind) + ranks_of(kind) * marks_of(kind);
}

// The place of the pair of ranks a < b among all pairs in the order 12, 13, 14, 15, 23, ...:
// the order of the quinella pair table.
constexpr std::size_t rank_pair_place(std::size_t a, std::size_t b) {
  if (a > b) std::swap(a, b);
  // Skips the pairs that start with a smaller a, then counts on from a + 1: a = 1, b = 3 gives 4 -
  // 0 + 1 = 5, the pair written 24. For a = 0 the unsigned a - 1 wraps, but it is multiplied by 0.
  return a * (horses - 1) - a * (a - 1) / 2 + (b - a - 1);
}

// The place of a pair of marks, either order, among up-up, up-none, up-down, none-none,
// none-down and down-down.
constexpr std::size_t mark_pair_place(trend first, trend second) {
  auto a = static_cast<std::size_t>(first);
  auto b = static_cast<std::size_t>(second);
  if (a > b) std::swap(a, b);
  return a * marks - a * (a - 1) / 2 + (b - a);
}
// The two horses, counted from 0, of the pair at a place of the quinella pair table.
constexpr std::pair<std::size_t, std::size_t> horses_of_pair(std::size_t place) {
  const auto posts = records::posts_of(records::quinella_pair[place]);
  return {static_cast<std::size_t>(posts.lower - 1), static_cast<std::size_t>(posts.higher - 1)};
}

static_assert(rank_pair_place(3, 4) == pairs - 1 &&
              mark_pair_place(trend::down, trend::down) == mark_pairs - 1);

}  // namespace

// Takes the totals of one whole game. The squares and products must be of game totals, since
// passing single races would treat them as independent.
void moments::add_game(double game_n, double game_x, double game_m) {
  const double d = game_x - game_m;
  games += 1;
  n += game_n;
  x += game_x;
  m += game_m;
  xx += game_x * game_x;
  nn += game_n * game_n;
  xn += game_x * game_n;
  dd += d * d;
  dn += d * game_n;
}

void moments::merge(const moments& o) {
  games += o.games;
  n += o.n;
  x += o.x;
  m += o.m;
  xx += o.xx;
  nn += o.nn;
  xn += o.xn;
  dd += o.dd;
  dn += o.dn;
}

figure figure_of(const moments& s) {
  figure f;
  f.count = s.n;
  if (s.n <= 0) return f;
  f.value = s.x / s.n;
  f.model = s.m / s.n;
  // One game shows no spread, so the interval shrinks to the value and the deviation stays 0.
  if (s.games < 2) {
    f.low = f.high = f.value;
    return f;
  }
  // Ratio estimates over the games, each game one independent draw of (n, x, m).
  const double scale = s.games / (s.games - 1) / (s.n * s.n);
  const double r = f.value;
  // The sum over games of (x - r n) squared, multiplied out so that running sums suffice. Two
  // games of one bet each, returning 0 and 2, give r = 1, a sum of 4 - 4 + 2 = 2, a scale of 0.5
  // and a spread of 1. Rounding can push a sum just below 0, hence the floor before the square
  // root.
  const double spread = std::max(0.0, (s.xx - 2 * r * s.xn + r * r * s.nn) * scale);
  f.low = r - z95 * std::sqrt(spread);
  f.high = r + z95 * std::sqrt(spread);
  const double d = (s.x - s.m) / s.n;
  const double apart = std::max(0.0, (s.dd - 2 * d * s.dn + d * d * s.nn) * scale);
  f.deviation = apart > 0 ? d / std::sqrt(apart) : 0;
  return f;
}

std::size_t tally::offset(std::size_t kind) {
  std::size_t at = 0;
  for (std::size_t k = 0; k < kind; ++k)
    at += cells_of(k);
  return at;
}

tally::tally() : length_counts(longest_race + 1, 0) {
  take_any_ = offset(kinds);
  take_kind_first_ = take_any_ + 1;
  steps_ = take_any_ + 2;
  sums_.resize(steps_ + 1);
  game_.resize(sums_.size());
}

void tally::start_game() {
  std::fill(game_.begin(), game_.end(), in_game{});
}

void tally::add(std::size_t cell, double x, double m) {
  game_[cell].n += 1;
  game_[cell].x += x;
  game_[cell].m += m;
}

// Every cell takes in the game, even one that got no bets. The game's own cells are not cleared
// here, so start_game must come before the next race.
void tally::end_game() {
  for (std::size_t i = 0; i < sums_.size(); ++i)
    sums_[i].add_game(game_[i].n, game_[i].x, game_[i].m);
  ++games;
}

void tally::add_race(const played_race& race) {
  ++races;
  // Cancelled races are counted here too, and any longer race shares the last slot.
  ++length_counts[std::min<std::size_t>(race.steps, longest_race)];
  if (!race.finished) {
    ++cancelled;
    return;
  }

  // Ranks by published speed, the favourite first; a tie goes to the lower post.
  std::array<std::size_t, horses> by_speed{};
  std::iota(by_speed.begin(), by_speed.end(), 0);
  std::stable_sort(by_speed.begin(), by_speed.end(), [&](std::size_t a, std::size_t b) {
    return race.published[a] > race.published[b];
  });
  std::array<std::size_t, horses> rank{};
  for (std::size_t r = 0; r < horses; ++r)
    rank[by_speed[r]] = r;
  const auto top = race.published[by_speed[0]];
  if (race.published[by_speed[1]] == top) ++races_with_two_favourites;

  const auto chances =
      model::chances_for(std::vector<double>(race.race_speed.begin(), race.race_speed.end()));
  std::array<double, bets_on_offer> expected{};
  for (std::size_t i = 0; i < horses; ++i) {
    for (std::size_t kind = 0; kind < 3; ++kind) {
      const auto at = bet_index(kind, i + 1);
      // Odds leave out the stake, so 1 is added: 3:1 at a chance of 0.2 expects 0.8 per unit
      // staked.
      expected[at] = (race.odds[at] + 1) * chances.within(i, kind + 1);
    }
  }
  for (std::size_t q = 0; q < pairs; ++q) {
    const auto [a, b] = horses_of_pair(q);
    const auto at = bet_index(3, q);
    expected[at] = (race.odds[at] + 1) * chances.quinella(a, b);
  }

  for (std::size_t i = 0; i < bets_on_offer; ++i) {
    const std::size_t kind = i < 3 * horses ? i / horses : 3;
    ++odds_posted[kind];
    if (race.odds[i] == 0) ++zero_odds_posted[kind];
  }
  for (std::size_t i = 0; i < horses; ++i) {
    // Comparing speeds rather than ranks leaves out every joint favourite, and the break counts a
    // race once.
    if (race.published[i] != top && race.odds[bet_index(2, i + 1)] == 0) {
      ++races_with_zero_off_favourite;
      break;
    }
  }

  // Adds one bet to four cells, laid out as the accessors in the header read them. A Win at rank 1
  // with mark 2 goes to cells 0, 2, 8 and 14.
  const auto record = [&](std::size_t kind, std::size_t at, std::size_t r, std::size_t mark) {
    const std::size_t base = offset(kind);
    const double x = race.paid[at];
    const double m = expected[at];
    add(base, x, m);
    add(base + 1 + r, x, m);
    add(base + 1 + ranks_of(kind) + mark, x, m);
    add(base + 1 + ranks_of(kind) + marks_of(kind) + r * marks_of(kind) + mark, x, m);
  };
  for (std::size_t kind = 0; kind < 3; ++kind) {
    for (std::size_t i = 0; i < horses; ++i)
      record(kind, bet_index(kind, i + 1), rank[i], static_cast<std::size_t>(race.mark[i]));
  }
  for (std::size_t q = 0; q < pairs; ++q) {
    const auto [a, b] = horses_of_pair(q);
    record(3, bet_index(3, q), rank_pair_place(rank[a], rank[b]),
           mark_pair_place(race.mark[a], race.mark[b]));
  }

  // Five $2 bets, each paying 2 x paid: the bookie keeps 5 x 2 x (1 - the mean paid).
  constexpr double five_stakes = 5 * 2;
  const auto mean = [](const auto& values, std::size_t from, std::size_t count) {
    double total = 0;
    for (std::size_t i = from; i < from + count; ++i)
      total += values[i];
    return total / static_cast<double>(count);
  };
  add(take_any_, five_stakes * (1 - mean(race.paid, 0, bets_on_offer)),
      five_stakes * (1 - mean(expected, 0, bets_on_offer)));
  // Gives each kind a quarter of the weight, whereas in the plain mean above the Quinellas carry
  // 10 of 25 parts.
  double paid_by_kind = 0;
  double expected_by_kind = 0;
  for (std::size_t kind = 0; kind < kinds; ++kind) {
    const std::size_t from = bet_index(kind, kind < 3 ? 1 : 0);
    const std::size_t count = entries_of(kind);
    paid_by_kind += mean(race.paid, from, count) / kinds;
    expected_by_kind += mean(expected, from, count) / kinds;
  }
  add(take_kind_first_, five_stakes * (1 - paid_by_kind), five_stakes * (1 - expected_by_kind));
  add(steps_, race.steps, chances.mean_steps);
}

// Cells match by index because every tally has the same layout. Only ended games are carried over,
// not the other tally's open one.
void tally::merge(const tally& other) {
  for (std::size_t i = 0; i < sums_.size(); ++i)
    sums_[i].merge(other.sums_[i]);
  races += other.races;
  cancelled += other.cancelled;
  games += other.games;
  for (std::size_t k = 0; k < kinds; ++k) {
    odds_posted[k] += other.odds_posted[k];
    zero_odds_posted[k] += other.zero_odds_posted[k];
  }
  races_with_zero_off_favourite += other.races_with_zero_off_favourite;
  races_with_two_favourites += other.races_with_two_favourites;
  for (std::size_t i = 0; i < length_counts.size(); ++i)
    length_counts[i] += other.length_counts[i];
}

}  // namespace hooves::audit

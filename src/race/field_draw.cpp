/*
 * Fills the five posts with horses for the next race and works out their odds, all as records in
 * the game's store. new_field clears the old entries, enters a horse at each post, then computes
 * the odds, which read the published speeds and so come last. Speed and run records are kept by
 * stable number and outlive the field, so a horse drawn again goes on from where it stood.
 */
#include "race/field_draw.h"

#include <algorithm>
#include <optional>

#include "field/odds.h"
#include "field/published_speed.h"
#include "field/stable.h"
#include "platform/random.h"
#include "records/quinella.h"
#include "records/record_store.h"

namespace hooves::race {

using records::horse_history;
using records::horse_id;
using records::horse_odds;
using records::horse_old_new_speed;
using records::odds_kind;
using records::odds_value;

namespace {

// Game arithmetic is 16-bit and wraps.
constexpr game_int wrap(int value) {
  return static_cast<game_int>(value);
}

// The drift of a race speed from the published one: -3 to +2, averaging -0.5, so that horses
// drawn often slow down over a game.
game_int draw_drift(game& g) {
  const double r = platform::random_fraction(g.io);
  // A fraction of 0.95 gives 5.7, which rounds to 6, folds to 0 and becomes -3; a fraction of 0.5
  // gives 3 and so no drift.
  return wrap(platform::round_real(r * 6) % 6 - 3);
}

speed_value clamp_race_speed(int speed) {
  return std::max(std::min(wrap(speed), fastest_race_speed), slowest_race_speed);
}

std::optional<horse_old_new_speed> speeds_of(const game& g, stable_number stable) {
  return g.records.first_record<horse_old_new_speed>(
      [stable](const horse_old_new_speed& s) { return s.stable == stable; });
}

}  // namespace

game_int random_integer(game& g, game_int k) {
  // No range to draw from: the smallest value, without using up a random number.
  if (k < 1) return 1;
  const double r = platform::random_fraction(g.io);
  // With k = 5, a fraction of 0.4 gives 2 and so 3; 0.95 gives 4.75, which rounds to 5, folds to 0
  // and ends as 1.
  return wrap(platform::round_real(r * k) % k + 1);
}

void new_field(game& g) {
  g.records.remove_every<horse_id>();
  for (post_number post = 1; post <= records::field_size; ++post)
    enter_horse(g, post);
  compute_odds(g);
}

void enter_horse(game& g, post_number post) {
  stable_number stable = 0;
  do {
    // Draws again while the horse is already in the field, so the stable must hold more horses
    // than are entered so far or the loop would not end.
    stable = random_integer(g, wrap(field::stable_size()));
  } while (g.records.exists<horse_id>([stable](const horse_id& h) { return h.stable == stable; }));
  g.records.add_record(horse_id{post, stable});
  set_race_speed(g, stable);
  count_run(g, stable);
}

void set_race_speed(game& g, stable_number stable) {
  const auto previous = speeds_of(g, stable);
  if (!previous) {
    const auto horse = field::stable_horse(stable);
    if (!horse) return;
    const game_int drift = draw_drift(g);
    // On a first outing the base speed is shown as it is, and only the race speed drifts and is
    // clamped: a base of 70 with a drift of -2 is shown as 70 and runs at 68, and the next outing
    // shows 68.
    g.records.add_record(horse_old_new_speed{stable, horse->base_speed,
                                             clamp_race_speed(horse->base_speed + drift)});
    return;
  }
  // Last outing's race speed is what the players are shown this time.
  g.records.remove_record(*previous);
  const game_int drift = draw_drift(g);
  g.records.add_record(horse_old_new_speed{stable, previous->new_speed,
                                           clamp_race_speed(previous->new_speed + drift)});
}

void count_run(game& g, stable_number stable) {
  const auto runs = g.records.first_record<horse_history>([stable](const horse_history& h) {
    return h.stable == stable && h.kind == records::history_kind::run;
  });
  if (runs) {
    g.records.remove_record(*runs);
    g.records.add_record_first(
        horse_history{stable, records::history_kind::run, wrap(runs->count + 1)});
    return;
  }
  // A first entry is stored as 0 and the second makes it 1, so the count tells the entries before
  // this one.
  g.records.add_record_first(horse_history{stable, records::history_kind::run, 0});
}

void compute_odds(game& g) {
  g.records.remove_every<horse_odds>();
  game_int sum = 0;
  game_int max = 0;
  for (post_number post = 1; post <= records::field_size; ++post) {
    const auto published = field::published_speed_at(g, post);
    // The old odds are already gone, so one post without a published speed leaves the field with
    // no odds at all.
    if (!published) return;
    sum = wrap(sum + published->speed);
    max = post == 1 ? published->speed : std::max(max, published->speed);
  }
  // The pairs read the place odds of their posts, so the posts come first.
  for (post_number post = 1; post <= records::field_size; ++post)
    entry_odds(g, post, sum, max);
  for (entry_number pair : records::quinella_pair)
    entry_odds(g, pair, sum, max);
}

void entry_odds(game& g, entry_number entry, game_int sum, game_int max) {
  if (entry < 10) {
    const auto published = field::published_speed_at(g, entry);
    // Horses that tie for the top speed all get these fixed odds.
    if (published && published->speed == max) {
      g.records.add_record(horse_odds{entry, odds_kind::win, 1});
      g.records.add_record(horse_odds{entry, odds_kind::place, 1});
      g.records.add_record(horse_odds{entry, odds_kind::show, 0});
      return;
    }
    // A speed of 0 or less cannot divide the field; such a horse gets no odds.
    if (!published || published->speed < 1) return;
    const game_int v = published->speed;
    // Speeds of 60, 70, 80, 65 and 75 have the sum 350 and the top 80. The 60 then gets win 270 /
    // 60 = 4, place 230 / 60 = 3 and show 170 / 60 = 2, the fractions dropped.
    const odds_value win = std::max(wrap(wrap(sum - max) / v), game_int{1});
    const odds_value place = std::max(wrap(wrap(sum - wrap(2 * v)) / v), game_int{1});
    const odds_value show = std::max(wrap(wrap(sum - wrap(3 * v)) / v), game_int{0});
    g.records.add_record(horse_odds{entry, odds_kind::win, win});
    g.records.add_record(horse_odds{entry, odds_kind::place, place});
    g.records.add_record(horse_odds{entry, odds_kind::show, show});
    return;
  }
  if (entry > 10) {
    const auto posts = records::posts_of(entry);
    const auto first = field::odds_of(g, posts.lower, odds_kind::place);
    const auto second = field::odds_of(g, posts.higher, odds_kind::place);
    if (!first || !second) return;
    g.records.add_record(horse_odds{entry, odds_kind::quinella, wrap(*first * *second)});
  }
}

}  // namespace hooves::race

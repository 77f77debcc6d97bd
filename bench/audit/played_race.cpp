/*
 * Plays real games without a display and turns each race into a played_race for the caller. For
 * every race the field and its odds are read first, then every bet is placed, then the race is
 * run, and last the settlement is checked against the winnings and the tote board. The order
 * matters, since the payouts are worked out again from the odds read before the race. Any
 * disagreement is thrown as a runtime_error, which ends the game.
 */
#include "audit/played_race.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "betting/place_bet.h"
#include "field/odds.h"
#include "field/stable.h"
#include "game/game.h"
#include "game/windows.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "race/field_draw.h"
#include "race/race_run.h"
#include "records/bet_kind.h"
#include "records/constant_tables.h"
#include "records/quinella.h"
#include "records/record_store.h"
#include "records/updates.h"

namespace hooves::audit {

namespace {

using records::bet_kind;
using records::odds_kind;
using records::player_number;

// Player 1 holds every Win bet, player 2 every Place bet, player 3 every Show bet and player
// 4 every Quinella.
constexpr std::array<odds_kind, 4> kind_of_player = {odds_kind::win, odds_kind::place,
                                                     odds_kind::show, odds_kind::quinella};

// Here at counts from 0 for every kind: at 2 is post 3 for Win, Place and Show, but the third
// entry of the pair table for a Quinella. It must stay below entries_of(kind).
bet_kind bet_of(std::size_t kind, std::size_t at) {
  const auto post = static_cast<records::post_number>(at + 1);
  switch (kind) {
    case 0:
      return bet_kind::w(post);
    case 1:
      return bet_kind::p(post);
    case 2:
      return bet_kind::s(post);
  }
  return bet_kind::q(records::quinella_pair[at]);
}

// Turns an entry number back into its place in the pair table, the form in which bet_index wants a
// Quinella.
std::size_t pair_place(records::entry_number pair) {
  for (std::size_t i = 0; i < pairs; ++i)
    if (records::quinella_pair[i] == pair) return i;
  throw std::runtime_error("a won quinella on no pair of the field: " + std::to_string(pair));
}

// What the players are shown before the race, and the race speeds the race will use.
void look_at_field(game& g, played_race& race) {
  for (std::size_t i = 0; i < horses; ++i) {
    const auto post = static_cast<records::post_number>(i + 1);
    const auto shown = field::published_speed_at(g, post);
    const auto stable = field::stable_number_at(g, post);
    // The test of stable inside the predicate keeps an empty stable number from being
    // dereferenced. Nothing matches then, and the check below throws.
    const auto speeds = g.records.first_record<records::horse_old_new_speed>(
        [&](const records::horse_old_new_speed& s) { return stable && s.stable == *stable; });
    if (!shown || !speeds) throw std::runtime_error("a field without a horse at every post");
    race.published[i] = shown->speed;
    race.mark[i] = shown->mark;
    race.race_speed[i] = speeds->new_speed;
  }
  for (std::size_t kind = 0; kind < kind_of_player.size(); ++kind) {
    for (std::size_t at = 0; at < entries_of(kind); ++at) {
      const auto entry =
          kind < 3 ? static_cast<records::entry_number>(at + 1) : records::quinella_pair[at];
      const auto odds = field::odds_of(g, entry, kind_of_player[kind]);
      if (!odds) throw std::runtime_error("an entry of the field without odds");
      // bet_index takes posts from 1 but pairs from 0, hence the two forms. With five horses,
      // Place on post 3 lands at 5 + 2 = 7 and the fifth pair at 15 + 4 = 19.
      race.odds[bet_index(kind, kind < 3 ? at + 1 : at)] = *odds;
    }
  }
}

// Each player holds a single kind of bet, which lets read_settlement tell from the kind of a won
// bet who must have placed it and whose winnings must have grown.
void place_every_bet(game& g) {
  for (std::size_t kind = 0; kind < kind_of_player.size(); ++kind) {
    const auto player = static_cast<player_number>(kind + 1);
    for (std::size_t at = 0; at < entries_of(kind); ++at)
      betting::place_bet(g, player, bet_of(kind, at));
  }
}

// The won bets the settlement recorded, at the odds posted, against the money it moved.
void read_settlement(game& g, played_race& race, const std::array<records::dollars, 4>& before) {
  std::array<records::dollars, 4> paid_to{};
  for (const records::won_bet& won : g.records.find_records<records::won_bet>()) {
    // The enumerator's value serves as the kind's index, so odds_kind has to keep the order win,
    // place, show, quinella from 0 on.
    const auto kind = static_cast<std::size_t>(won.kind);
    if (won.player != static_cast<player_number>(kind + 1)) {
      throw std::runtime_error("a bet was settled for a player who never placed it");
    }
    const std::size_t index = kind < 3 ? bet_index(kind, static_cast<std::size_t>(won.entry))
                                       : bet_index(kind, pair_place(won.entry));
    const records::dollars stake = records::get_bet_unit(g.records, won.player);
    // The payout is worked out from the odds seen before the race, not read from the settlement,
    // so that the comparison with the winnings below means something. A payout of 7 on a stake of
    // 2 is kept as 3.5 per dollar.
    const records::dollars payout = field::payout_at(stake, race.odds[index]);
    race.paid[index] = static_cast<double>(payout) / static_cast<double>(stake);
    paid_to[kind] += payout;
  }
  for (std::size_t kind = 0; kind < paid_to.size(); ++kind) {
    const auto player = static_cast<player_number>(kind + 1);
    // Compares totals per player: the growth of the winnings since the bets were placed must equal
    // the sum of that player's won bets. A player without a won bet must show no change.
    if (records::get_winnings(g.records, player) - before[kind] != paid_to[kind]) {
      throw std::runtime_error("the settlement paid player " + std::to_string(player) +
                               " other than its won bets say");
    }
  }
  if (g.records.exists<records::bet>()) throw std::runtime_error("a bet outlived its race");
}

// The number written on the screen from (row, column) on; -1 when no digit stands there.
long number_on_screen(const platform::text_screen& screen, int row, int column) {
  // Starting at -1 tells an empty spot from a written 0. The digits 1 and 2 followed by a blank
  // take it from -1 to 1 to 12, and the screen's right edge ends the number as well.
  long number = -1;
  for (; column < platform::screen_columns; ++column) {
    const auto c = screen.at(row, column).character;
    if (c < '0' || c > '9') break;
    number = (number < 0 ? 0 : number * 10) + (c - '0');
  }
  return number;
}

// What the tote board shows for a $2 ticket on each winning entry must be what the settlement
// paid for the $2 bet on it, or 0 where the odds were 0.
void check_tote_board(const platform::text_screen& screen, const played_race& race,
                      const std::array<records::post_number, 3>& finish) {
  // The board's inner rows and columns, inside the track panel's frame.
  constexpr int top = 9;
  constexpr int left = 11;
  // Brings the return per dollar back to a $2 ticket, so 3.5 becomes 7. Rounding removes what the
  // division may have left behind the point.
  const auto ticket = [&race](std::size_t index) {
    return race.odds[index] == 0 ? 0L : std::lround(2 * race.paid[index]);
  };
  const auto check = [&](int row, int column, long wanted, const char* what) {
    if (number_on_screen(screen, top + row, left + column) != wanted) {
      throw std::runtime_error(std::string("the tote board shows another ") + what +
                               " than the settlement paid");
    }
  };
  // The winner is paid for Win, Place and Show, the second for Place and Show, the third for Show
  // alone. Starting kind at place gives just those cells, in columns 8, 14 and 20.
  for (std::size_t place = 0; place < finish.size(); ++place) {
    const auto row = static_cast<int>(place) + 1;
    const auto post = static_cast<std::size_t>(finish[place]);
    check(row, 3, static_cast<long>(post), "finishing order");
    for (std::size_t kind = place; kind < 3; ++kind)
      check(row, 8 + 6 * static_cast<int>(kind), ticket(bet_index(kind, post)), "payoff");
  }
  // The Quinella is won by the first two horses, and its row under the three finishers shows both
  // the pair and its payoff.
  const auto pair = records::pair_of(finish[0], finish[1]);
  check(4, 10, pair, "quinella pair");
  check(4, 18, ticket(bet_index(3, pair_place(pair))), "quinella payoff");
}

// Mixes all 64 bits by shifts and by multiplications that wrap around. Each step can be undone, so
// two different inputs never give the same output.
std::uint64_t splitmix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9;
  x = (x ^ (x >> 27)) * 0x94d049bb133111eb;
  return x ^ (x >> 31);
}

}  // namespace

void play_game(std::uint64_t seed, std::uint64_t game_number, std::uint64_t races,
               const std::function<void(const played_race&)>& seen) {
  platform::text_screen screen;
  platform::enter_forever keys;
  // Neighbouring seeds and games start the generator far apart.
  platform::seeded_random random(splitmix(splitmix(seed) + game_number));
  platform::memory_file_reader files;
  platform::counting_pacer pace;
  // The platform objects are declared before the game and so outlive it. The screen and the pacer
  // are also read directly below, after the game has used them.
  game g({screen, keys, random, files, pace});
  lay_out_screen(g);
  // Lays out the first field; the end of each round lays out the next, so look_at_field finds a
  // field each time.
  race::new_field(g);

  for (std::uint64_t number = 0; number < races; ++number) {
    played_race race;
    look_at_field(g, race);
    place_every_bet(g);
    std::array<records::dollars, 4> before{};
    // Read after the bets are placed and before the race, so that the later difference covers the
    // race and its settlement alone.
    for (std::size_t kind = 0; kind < before.size(); ++kind)
      before[kind] = records::get_winnings(g.records, static_cast<player_number>(kind + 1));
    const std::uint64_t steps_before = pace.steps;

    race::run_race(g);

    // The pacer counts on through the whole game, so the length of one race is a difference.
    race.steps = static_cast<std::uint16_t>(pace.steps - steps_before);
    const auto& results = g.records.all<records::horse_result>();
    // Anything but three results counts as a cancelled race. Its settlement and board are not
    // checked and its paid values stay 0.
    race.finished = results.size() == 3;
    if (race.finished) {
      read_settlement(g, race, before);
      std::array<records::post_number, 3> finish{};
      std::transform(results.begin(), results.end(), finish.begin(),
                     [](const records::horse_result& r) { return r.post; });
      check_tote_board(screen, race, finish);
    }
    // Cancelled races are reported too; the receiver has to look at finished before it uses paid.
    seen(race);
    race::new_field(g);
  }
}

}  // namespace hooves::audit

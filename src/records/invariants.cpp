/*
 * Tests a record store against the game's rules and gives words for the first one broken. Six
 * functions each cover one group of record kinds, and broken_invariant runs them in turn until one
 * returns a text that is not empty. They rest on small range tests for single values and on two
 * templates, unique_by and every, that carry a rule over a whole list. Within a function the order
 * of tests can matter, as a list's size is checked before front() or a walk relies on it. The
 * store is only read.
 */
#include "records/invariants.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>
#include <tuple>

#include "records/constant_tables.h"
#include "records/game_rules.h"

namespace hooves::records {

namespace {

struct menu_size {
  std::string_view name;
  game_int items;
};
// The names a remembered choice may carry, with their item counts. The unit, horse and quinella
// counts match the sizes of betting_units, the field and quinella_pair, so they must change
// together.
constexpr std::array<menu_size, 5> menu_sizes = {
    {{"main", 13}, {"bet", 6}, {"unit", 4}, {"horse", 5}, {"quinella", 10}}};

bool is_player(player_number p) {
  return p >= 1 && p <= player_count;
}
bool is_post(post_number p) {
  return p >= 1 && p <= field_size;
}
// Stable number N is row N - 1, so the table's size is itself a valid number: 20 passes, 0 and 21
// fail.
bool is_stable(stable_number s) {
  return s >= 1 && s <= static_cast<int>(stable_table.size());
}
// Only the listed form passes: 13 is a pair, while 31 (higher post first) and 11 (one post twice)
// are not.
bool is_pair(entry_number e) {
  return std::find(quinella_pair.begin(), quinella_pair.end(), e) != quinella_pair.end();
}
// The range reaches equally far below zero, because a balance may be a debt.
bool is_amount(dollars d) {
  return d >= -most_dollars && d <= most_dollars;
}
bool is_unit(dollars d) {
  return std::find(betting_units.begin(), betting_units.end(), d) != betting_units.end();
}
bool is_speed(speed_value s) {
  return s >= slowest_race_speed && s <= fastest_race_speed;
}

// The kind decides how the argument is read: w(3) and q(13) pass, w(13) and q(3) fail.
// done_betting and no_bet fail whatever their argument, so neither can stand as an open bet.
bool is_bet_on_entry(const bet_kind& kind) {
  switch (kind.alt) {
    case bet_kind::alternative::w:
    case bet_kind::alternative::p:
    case bet_kind::alternative::s:
      return is_post(kind.argument);
    case bet_kind::alternative::q:
      return is_pair(kind.argument);
    default:
      return false;
  }
}

bool names_its_entry(odds_kind kind, entry_number entry) {
  return kind == odds_kind::quinella ? is_pair(entry) : is_post(entry);
}

// True when no two records give the same key.
template <class R, class Key>
bool unique_by(const record_store& store, Key key) {
  // The set takes its type from what key returns, so a key needs only an ordering. A tuple serves
  // where several fields together identify a record.
  std::set<decltype(key(std::declval<const R&>()))> seen;
  for (const R& r : store.all<R>()) {
    if (!seen.insert(key(r)).second) return false;
  }
  return true;
}

// An empty list passes, so a rule that needs records to exist must check the size as well.
template <class R, class Rule>
bool every(const record_store& store, Rule rule) {
  return std::all_of(store.all<R>().begin(), store.all<R>().end(), rule);
}

std::string broken_money(const record_store& store) {
  // This test comes first because front() on the next line needs a record to be there.
  if (store.all<bookie>().size() != 1) return "there must be exactly one bookie record";
  if (!is_amount(store.all<bookie>().front().amount)) return "the bookie's balance is out of range";
  // A store without a max_bet record passes; one that is present must equal house_limit.
  if (store.all<max_bet>().size() > 1) return "two house limits";
  if (!every<max_bet>(store, [](const max_bet& m) { return m.amount == house_limit; })) {
    return "the house limit is not $100";
  }
  if (!every<winnings>(store, [](const winnings& w) { return is_player(w.player); })) {
    return "a balance of no player";
  }
  if (!unique_by<winnings>(store, [](const winnings& w) { return w.player; })) {
    return "a player has two winnings records";
  }
  if (!every<winnings>(store, [](const winnings& w) { return is_amount(w.amount); })) {
    return "a balance is out of range";
  }
  if (!every<player_bet_unit>(
          store, [](const player_bet_unit& u) { return is_player(u.player) && is_unit(u.unit); })) {
    return "a betting unit is not $2, $10, $20 or $100";
  }
  if (!unique_by<player_bet_unit>(store, [](const player_bet_unit& u) { return u.player; })) {
    return "a player has two betting units";
  }
  if (store.all<current_player>().size() > 1) return "two current players";
  if (!every<current_player>(store, [](const current_player& c) { return is_player(c.player); })) {
    return "the current player is no player";
  }
  return "";
}

std::string broken_bets(const record_store& store) {
  if (!every<bet>(store, [](const bet& b) {
        return is_player(b.player) && is_bet_on_entry(b.kind) && is_unit(b.amount);
      })) {
    return "an open bet is not a player's stake on an entry";
  }
  // The amount is left out of the key: w(3) at $2 and w(3) at $10 are the same bet twice, while
  // w(3) and p(3) are two different bets.
  if (!unique_by<bet>(
          store, [](const bet& b) { return std::tuple(b.player, b.kind.alt, b.kind.argument); })) {
    return "a player holds the same bet twice";
  }
  if (!every<won_bet>(store, [](const won_bet& w) {
        return is_player(w.player) && names_its_entry(w.kind, w.entry);
      })) {
    return "a won bet is not a player's win on an entry";
  }
  if (!unique_by<won_bet>(store,
                          [](const won_bet& w) { return std::tuple(w.player, w.kind, w.entry); })) {
    return "a bet is marked as won twice";
  }
  return "";
}

std::string broken_field(const record_store& store) {
  const auto& field = store.all<horse_id>();
  std::set<stable_number> stables;
  post_number post = 1;
  for (const horse_id& h : field) {
    // Stopping before the insert leaves stables smaller than the field, so a wrong post, a bad
    // stable number and a repeated horse are all caught by the one size comparison below. Posts 1,
    // 2, 4 stop at the third record with two stables.
    if (h.post != post++ || !is_stable(h.stable)) break;
    stables.insert(h.stable);
  }
  if (field.size() != field_size || stables.size() != field.size()) {
    return "a field must hold five different horses on posts 1 to 5";
  }
  for (const horse_id& h : field) {
    const bool has_speeds = std::any_of(
        store.all<horse_old_new_speed>().begin(), store.all<horse_old_new_speed>().end(),
        [&h](const horse_old_new_speed& s) { return s.stable == h.stable; });
    if (!has_speeds) return "a horse of the field has no speeds";
  }

  const auto& odds = store.all<horse_odds>();
  // Five posts with three odds each and ten pairs make 25. The exact size must be settled here,
  // since the walk below moves next 25 times without testing for the end.
  if (odds.size() != static_cast<std::size_t>(field_size) * 3 + quinella_pair.size()) {
    return "a field must have 25 odds records";
  }
  // The order expected is win, place and show for post 1, then for post 2 and so on, and after
  // post 5 the pairs from 12 to 45.
  auto next = odds.begin();
  for (post_number p = 1; p <= field_size; ++p) {
    for (odds_kind kind : {odds_kind::win, odds_kind::place, odds_kind::show}) {
      if (next->entry != p || next->kind != kind) return "the odds are not in their order";
      ++next;
    }
  }
  for (entry_number pair : quinella_pair) {
    if (next->entry != pair || next->kind != odds_kind::quinella) {
      return "the odds are not in their order";
    }
    ++next;
  }
  if (!every<horse_odds>(store, [](const horse_odds& o) { return o.odds >= 0; })) {
    return "negative odds";
  }
  return "";
}

std::string broken_race(const record_store& store) {
  // No positions means no race on the track. Otherwise there must be five, and with valid posts
  // and no repeats that puts each post there once.
  const auto& positions = store.all<horse_position>();
  if (!positions.empty() && positions.size() != field_size) {
    return "a race must place all five horses";
  }
  if (!every<horse_position>(store, [](const horse_position& p) {
        return is_post(p.post) && p.column >= start_column && p.column <= finish_column;
      })) {
    return "a horse is off the track";
  }
  if (!unique_by<horse_position>(store, [](const horse_position& p) { return p.post; })) {
    return "a horse is on the track twice";
  }
  const auto& results = store.all<horse_result>();
  if (results.size() > 3) return "more than three finishers";
  // The marks must run w, p, s from the front, so a list of one or two finishers also passes. The
  // limit of three above keeps a second s from being accepted.
  auto mark = finish_mark::w;
  for (const horse_result& r : results) {
    if (!is_post(r.post) || r.mark != mark) return "the finishers are not in their order";
    mark = mark == finish_mark::w ? finish_mark::p : finish_mark::s;
  }
  if (!unique_by<horse_result>(store, [](const horse_result& r) { return r.post; })) {
    return "a horse finished twice";
  }
  return "";
}

std::string broken_stable(const record_store& store) {
  if (!every<horse_old_new_speed>(store, [](const horse_old_new_speed& s) {
        return is_stable(s.stable) && is_speed(s.old_speed) && is_speed(s.new_speed);
      })) {
    return "a horse's speed is out of range";
  }
  if (!unique_by<horse_old_new_speed>(store,
                                      [](const horse_old_new_speed& s) { return s.stable; })) {
    return "a horse has two sets of speeds";
  }
  // A count is a game integer and wraps, as the game counts, after 32 767 outings.
  if (!every<horse_history>(store, [](const horse_history& h) { return is_stable(h.stable); })) {
    return "a horse's history is out of range";
  }
  // The key joins horse and kind, so a horse may have up to four records: run, w, p and s.
  if (!unique_by<horse_history>(
          store, [](const horse_history& h) { return std::tuple(h.stable, h.kind); })) {
    return "a horse's history counts one thing twice";
  }
  return "";
}

std::string broken_menus(const record_store& store) {
  for (const menu_choice& c : store.all<menu_choice>()) {
    const auto size = std::find_if(menu_sizes.begin(), menu_sizes.end(),
                                   [&c](const menu_size& m) { return m.name == c.name; });
    if (size == menu_sizes.end()) return "a remembered choice of no menu";
    // Indexes count from 0: the bet menu's six items allow 0 to 5.
    if (c.index < 0 || c.index >= size->items) return "a remembered choice is out of its menu";
  }
  if (!unique_by<menu_choice>(store, [](const menu_choice& c) { return c.name; })) {
    return "a menu remembers two choices";
  }
  const auto& windows = store.all<menu_window>();
  if (windows.size() > 2) return "more than two menu windows are open";
  // Starting one past the last number lets the first window be 127 at most. Each later one must be
  // lower than the one before, so 127, 126 passes, while 126, 127 and 127, 127 fail.
  game_int above = last_menu_window + 1;
  for (const menu_window& w : windows) {
    if (w.number < first_menu_window || w.number >= above)
      return "the menu windows are out of order";
    above = w.number;
  }
  if (!every<menu_attr>(
          store, [](const menu_attr& a) { return a.attribute >= 0 && a.attribute <= 255; })) {
    return "a menu attribute is out of range";
  }
  return "";
}

}  // namespace

std::string broken_invariant(const record_store& store) {
  for (auto part :
       {broken_money, broken_bets, broken_field, broken_race, broken_stable, broken_menus}) {
    // The order of the parts decides which words come back when several rules are broken: a second
    // bookie is reported before a bad menu choice.
    if (std::string broken = part(store); !broken.empty()) return broken;
  }
  return "";
}

}  // namespace hooves::records

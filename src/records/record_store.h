#pragma once

#include <algorithm>
#include <cstddef>
#include <list>
#include <optional>
#include <tuple>
#include <vector>

#include "records/record_kinds.h"
#include "records/record_list.h"

namespace hooves::records {

// Matches every record of a kind.
struct any_record {
  template <class R>
  bool operator()(const R&) const {
    return true;
  }
};

// The whole state of a game: one ordered list per record kind.
class record_store {
 public:
  template <class R>
  void add_record(const R& record) {
    list<R>().add(record);
  }
  template <class R>
  void add_record_first(const R& record) {
    list<R>().add_first(record);
  }
  // Removes the first record equal field by field; false, changing nothing, when none is.
  template <class R>
  bool remove_record(const R& record) {
    return list<R>().remove(record);
  }
  // A lazy visit of the records of kind R for which rule(record) holds.
  template <class R, class Rule = any_record>
  visit<R, Rule> find_records(Rule rule = {}) {
    return list<R>().find(std::move(rule));
  }

  // The usual forms built on a visit.
  template <class R, class Rule = any_record>
  std::optional<R> first_record(Rule rule = {}) const {
    const auto& items = all<R>();
    const auto found = std::find_if(items.begin(), items.end(), std::move(rule));
    if (found == items.end()) return std::nullopt;
    return *found;
  }
  template <class R, class Rule = any_record>
  bool exists(Rule rule = {}) const {
    const auto& items = all<R>();
    return std::any_of(items.begin(), items.end(), std::move(rule));
  }
  template <class R, class Rule = any_record>
  void remove_every(Rule rule = {}) {
    for (const R& record : find_records<R>(std::move(rule)))
      remove_record(record);
  }

  // Every record of a kind in list order, for checks and tests.
  template <class R>
  const std::list<R>& all() const {
    return std::get<record_list<R>>(lists_).items();
  }

  // Two stores are equal when every kind holds equal records in the same order.
  friend bool operator==(const record_store&, const record_store&) = default;

 private:
  template <class R>
  record_list<R>& list() {
    return std::get<record_list<R>>(lists_);
  }

  std::tuple<record_list<bet>, record_list<won_bet>, record_list<winnings>, record_list<bookie>,
             record_list<max_bet>, record_list<current_player>, record_list<player_bet_unit>,
             record_list<horse_id>, record_list<horse_position>, record_list<horse_result>,
             record_list<horse_history>, record_list<horse_odds>, record_list<horse_old_new_speed>,
             record_list<menu_choice>, record_list<menu_window>, record_list<menu_attr>>
      lists_;
};

// The items that a rule makes of every record a visit yields, in visit order.
template <class Visit, class Make>
auto collect_all(Visit&& records, Make make) {
  std::vector<decltype(make(*records.next()))> items;
  for (const auto& record : records)
    items.push_back(make(record));
  return items;
}

}  // namespace hooves::records

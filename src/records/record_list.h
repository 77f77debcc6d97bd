#pragma once

#include <algorithm>
#include <cstddef>
#include <list>
#include <optional>
#include <vector>

namespace hooves::records {

template <class R>
class record_list;

// A lazy walk over the records of one list that match a rule. Between two matches it holds
// only the record it will examine next, so the list may change under it:
//  - a record removed before the visit reaches it is skipped;
//  - a record added at the front after the visit began is never seen;
//  - a record added at the end is seen exactly when the visit had not yet examined the record
//    that was last when it was added.
// Records are handed out as copies.
template <class R, class Rule>
class visit {
 public:
  visit(record_list<R>& list, Rule rule)
      : list_(&list), rule_(std::move(rule)), next_(list.items_.begin()) {
    list_->cursors_.push_back(&next_);
  }
  // Visits end in the reverse order they began: the search from the back finds this one first.
  ~visit() {
    auto& cursors = list_->cursors_;
    cursors.erase(std::prev(std::find(cursors.rbegin(), cursors.rend(), &next_).base()));
  }
  visit(const visit&) = delete;
  visit& operator=(const visit&) = delete;

  std::optional<R> next() {
    while (next_ != list_->items_.end()) {
      auto examined = next_++;
      if (rule_(*examined)) return *examined;
    }
    return std::nullopt;
  }

  struct end_marker {};
  class iterator {
   public:
    iterator(visit* owner, std::optional<R> first) : owner_(owner), current_(std::move(first)) {}
    const R& operator*() const { return *current_; }
    const R* operator->() const { return &*current_; }
    iterator& operator++() {
      current_ = owner_->next();
      return *this;
    }
    bool operator!=(end_marker) const { return current_.has_value(); }

   private:
    visit* owner_;
    std::optional<R> current_;
  };
  iterator begin() { return iterator(this, next()); }
  end_marker end() { return {}; }

 private:
  record_list<R>* list_;
  Rule rule_;
  typename std::list<R>::iterator next_;
};

// One kind's records in the order the additions produced; nothing ever sorts it.
template <class R>
class record_list {
 public:
  void add(const R& record) { items_.push_back(record); }
  void add_first(const R& record) { items_.push_front(record); }

  // Removes the first record equal to the given one; false when there is none.
  bool remove(const R& record) {
    auto found = std::find(items_.begin(), items_.end(), record);
    if (found == items_.end()) return false;
    for (auto* cursor : cursors_) {
      if (*cursor == found) ++*cursor;
    }
    items_.erase(found);
    return true;
  }

  template <class Rule>
  visit<R, Rule> find(Rule rule) {
    return visit<R, Rule>(*this, std::move(rule));
  }

  const std::list<R>& items() const { return items_; }
  std::size_t size() const { return items_.size(); }

  // Lists are equal when they hold equal records in the same order.
  friend bool operator==(const record_list& a, const record_list& b) {
    return a.items_ == b.items_;
  }

 private:
  template <class, class>
  friend class visit;
  std::list<R> items_;
  std::vector<typename std::list<R>::iterator*> cursors_;
};

}  // namespace hooves::records

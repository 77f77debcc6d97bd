/*
 * Holds what one page is still to be sent and merges news that piles up while it is slow. order_
 * has each kind at most once, first due first, and take hands out one letter at a time from its
 * front. Screens merge into a change or a whole screen, a state keeps only its latest text, and
 * answers wait singly. A kind in order_ must have its content ready, as take does not check.
 */
#include "host/outbox.h"

#include <algorithm>

namespace hooves::host {

namespace {

std::size_t state_index(news kind) {
  return kind == news::table ? 0 : 1;
}

bool same(const std::shared_ptr<const std::string>& a,
          const std::shared_ptr<const std::string>& b) {
  // A null is the same as nothing, not even another null, so a first text is always due.
  return a && b && (a == b || *a == *b);
}

}  // namespace

void outbox::queue(news kind) {
  if (std::find(order_.begin(), order_.end(), kind) == order_.end()) order_.push_back(kind);
}

void outbox::put_change(std::shared_ptr<const std::string> change) {
  if (screen_ == screen_due::nothing) {
    screen_ = screen_due::change;
    change_ = std::move(change);
  } else {
    // Two changes behind: the whole screen as it will be then replaces both.
    screen_ = screen_due::whole;
    change_.reset();
  }
  queue(news::screen);
}

void outbox::put_whole_screen() {
  screen_ = screen_due::whole;
  change_.reset();
  queue(news::screen);
}

void outbox::put_state(news kind, std::shared_ptr<const std::string> text) {
  const std::size_t i = state_index(kind);
  if (!state_[i] && same(written_[i], text)) return;
  // With A written and B waiting, a new A drops B and its place in the order.
  if (same(written_[i], text)) {
    // Back to what the page has: nothing is due after all.
    state_[i].reset();
    std::erase(order_, kind);
    return;
  }
  state_[i] = std::move(text);
  queue(kind);
}

void outbox::put_answer(std::shared_ptr<const std::string> text) {
  // When the list is full the oldest answer is lost, so a page that does not read cannot make it
  // grow.
  if (answers_.size() == most_answers) answers_.pop_front();
  answers_.push_back(std::move(text));
  queue(news::answer);
}

std::optional<letter> outbox::take(
    const std::function<std::shared_ptr<const std::string>()>& whole_screen) {
  if (order_.empty()) return std::nullopt;
  const news kind = order_.front();
  order_.pop_front();
  switch (kind) {
    case news::screen: {
      // The whole screen is asked for only now, so it holds all that was shown while it waited.
      letter l{screen_ == screen_due::whole ? whole_screen() : std::move(change_), true};
      screen_ = screen_due::nothing;
      change_.reset();
      return l;
    }
    case news::table:
    case news::seat: {
      const std::size_t i = state_index(kind);
      // From here on the text counts as what the page has, and put_state compares with it.
      written_[i] = std::move(state_[i]);
      state_[i].reset();
      return letter{written_[i], false};
    }
    case news::answer: {
      letter l{std::move(answers_.front()), false};
      answers_.pop_front();
      // One answer at a time, then to the back of the order, so that a run of answers does not
      // hold up the screen or the table.
      if (!answers_.empty()) order_.push_back(news::answer);
      return l;
    }
  }
  return std::nullopt;
}

bool outbox::empty() const {
  return order_.empty();
}

}  // namespace hooves::host

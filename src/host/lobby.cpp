/*
 * Shares out the waiting places by address. waiting_ holds the tickets and held_ counts them per
 * address; enter and leave change the two together, so a waiting ticket's address is always in
 * held_, as the at() calls need.
 */
#include "host/lobby.h"

namespace hooves::host {

std::optional<lobby::ticket> lobby::most_held() const {
  std::optional<ticket> oldest;
  std::size_t most = 0;
  for (const auto& [t, w] : waiting_) {
    const std::size_t held = held_.at(w.address);
    // Strictly more, so the first ticket met, the oldest, is kept among equals.
    if (held > most) {
      most = held;
      oldest = t;
    }
  }
  return oldest;
}

std::optional<lobby::ticket> lobby::enter(const std::string& address) {
  const auto found = held_.find(address);
  const std::size_t held = found == held_.end() ? 0 : found->second;
  if (held >= limits_.per_address) return std::nullopt;
  if (waiting_.size() >= limits_.in_all) {
    const std::optional<ticket> out = most_held();
    if (!out || held_.at(waiting_.at(*out).address) <= held) return std::nullopt;
    // Moved out first because leave destroys the entry. It runs after leave, so if it calls leave
    // for the same ticket, nothing more is counted down.
    const std::function<void()> turn_out = std::move(waiting_.at(*out).turn_out);
    leave(*out);
    if (turn_out) turn_out();
  }
  const ticket t = next_++;
  waiting_[t] = {address, nullptr};
  ++held_[address];
  return t;
}

void lobby::on_turn_out(ticket t, std::function<void()> turn_out) {
  if (const auto found = waiting_.find(t); found != waiting_.end()) {
    found->second.turn_out = std::move(turn_out);
  }
}

void lobby::leave(ticket t) {
  const auto found = waiting_.find(t);
  if (found == waiting_.end()) return;
  if (--held_.at(found->second.address) == 0) held_.erase(found->second.address);
  waiting_.erase(found);
}

}  // namespace hooves::host

#include "host/code_guard.h"

namespace hooves::host {

void code_guard::forget_old(std::deque<clock::time_point>& tries, clock::time_point now) {
  while (!tries.empty() && now - tries.front() >= window)
    tries.pop_front();
}

bool code_guard::may_try(const std::string& address, clock::time_point now) {
  const auto found = wrong_.find(address);
  if (found == wrong_.end()) return true;
  forget_old(found->second, now);
  if (found->second.empty()) {
    wrong_.erase(found);
    return true;
  }
  return found->second.size() < static_cast<std::size_t>(wrong_tries_allowed);
}

void code_guard::forget_quiet_addresses(clock::time_point now) {
  std::erase_if(wrong_, [&](const auto& entry) { return now - entry.second.back() >= window; });
}

void code_guard::wrong_try(const std::string& address, clock::time_point now) {
  if (wrong_.size() >= most_addresses_kept) forget_quiet_addresses(now);
  std::deque<clock::time_point>& tries = wrong_[address];
  forget_old(tries, now);
  tries.push_back(now);
}

}  // namespace hooves::host

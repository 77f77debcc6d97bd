#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <string>

namespace hooves::host {

// Limits how fast one address may guess the join code or a seat token: after a few wrong
// tries in a minute its further tries are refused unread until the minute has passed. Not
// thread-safe; the server uses it on its own thread.
class code_guard {
 public:
  using clock = std::chrono::steady_clock;
  static constexpr int wrong_tries_allowed = 5;
  static constexpr clock::duration window = std::chrono::minutes(1);
  static constexpr std::size_t most_addresses_kept = 1024;

  // Whether a try from this address is heard at all.
  bool may_try(const std::string& address, clock::time_point now);
  void wrong_try(const std::string& address, clock::time_point now);

 private:
  void forget_old(std::deque<clock::time_point>& tries, clock::time_point now);
  // Addresses whose wrong tries are all older than the window, so that many addresses trying
  // once each cannot make the guard grow without end.
  void forget_quiet_addresses(clock::time_point now);
  std::map<std::string, std::deque<clock::time_point>> wrong_;
};

}  // namespace hooves::host

/*
 * Keeps the times of wrong tries in rings, one for each remembered address and one shared by the
 * wrong codes of all addresses. may_try reads an address's ring and leaves the table as it is;
 * reported failures write to it. When the shared ring is full and its oldest time is recent,
 * typed_codes_from_ moves into the future.
 */
#include "host/code_guard.h"

#include <algorithm>

namespace hooves::host {

std::size_t code_guard::wrong_within(const address_tries& tries, clock::time_point now) const {
  // count grows past the ring's size: after 7 tries it is 7, but 5 slots are filled. Slots not yet
  // written hold no real time and must be left out.
  const std::size_t kept = std::min(tries.count, tries.wrong.size());
  return static_cast<std::size_t>(
      std::count_if(tries.wrong.begin(), tries.wrong.begin() + static_cast<std::ptrdiff_t>(kept),
                    [&](clock::time_point at) { return now - at < window; }));
}

bool code_guard::may_try(const std::string& address, clock::time_point now) const {
  const auto found = std::find_if(addresses_.begin(), addresses_.end(), [&](const auto& a) {
    return a.count > 0 && a.address == address;
  });
  return found == addresses_.end() ||
         wrong_within(*found, now) < static_cast<std::size_t>(wrong_tries_allowed);
}

code_guard::address_tries& code_guard::entry_for(const std::string& address) {
  address_tries* least = &addresses_.front();
  for (address_tries& a : addresses_) {
    if (a.count > 0 && a.address == address) return a;
    // An unused slot wins over a used one; with none left, the address whose last try is earliest
    // is overwritten and its count starts anew.
    if (least->count > 0 && (a.count == 0 || a.last < least->last)) least = &a;
  }
  *least = address_tries{address};
  return *least;
}

void code_guard::count_against(const std::string& address, clock::time_point now) {
  address_tries& tries = entry_for(address);
  tries.wrong.at(tries.count % tries.wrong.size()) = now;
  ++tries.count;
  tries.last = now;
}

void code_guard::wrong_token(const std::string& address, clock::time_point now) {
  count_against(address, now);
}

void code_guard::wrong_code(const std::string& address, clock::time_point now) {
  count_against(address, now);
  // The ring's slot about to be written holds the oldest of the last few wrong codes: when that
  // one is within the window too, there were too many.
  clock::time_point& oldest = all_wrong_.at(all_count_ % all_wrong_.size());
  // Until 20 codes are counted the slot holds no real time. The 21st finds the first one there,
  // and starts the pause if less than a minute lies between them.
  const bool full = all_count_ >= all_wrong_.size();
  if (full && now - oldest < window) typed_codes_from_ = now + typed_codes_pause;
  oldest = now;
  ++all_count_;
}

}  // namespace hooves::host

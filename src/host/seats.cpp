/*
 * Moves each seat between free, connected and away by two fields: a non-empty token means taken,
 * and connected tells here from away. Joining and rejoining issue a new token; leaving keeps it,
 * while giving up or staying away too long clears it. The name outlives the token, so a freed seat
 * is still kept for the name it last had. Seat numbers run from 1 to 5, and the array's at()
 * throws for others.
 */
#include "host/seats.h"

#include <algorithm>
#include <cctype>

#include "host/join_code.h"

namespace hooves::host {

namespace {

bool same_name(std::string_view a, std::string_view b) {
  // The cast keeps a char above 127 from reaching tolower as a negative number, which is
  // undefined. Names of different lengths are never equal.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

seat_claim refused(refusal why) {
  seat_claim claim;
  claim.refusal = why;
  return claim;
}

}  // namespace

seating::seating(const std::array<std::string, seat_count>& names) {
  for (int n = 1; n <= seat_count; ++n)
    mutable_at(n).name = names.at(static_cast<std::size_t>(n - 1));
}

seat_claim seating::join(const std::string& name) {
  int chosen = 0;
  for (int n = 1; n <= seat_count; ++n) {
    const seat& s = at(n);
    if (!same_name(s.name, name)) continue;
    if (s.taken()) return refused(refusal::name_taken);
    chosen = n;
    break;
  }
  // Only a nameless seat is open to a new name: with five named seats, all free, a sixth name
  // still gets table_full.
  for (int n = 1; n <= seat_count && chosen == 0; ++n) {
    if (!at(n).taken() && at(n).name.empty()) chosen = n;
  }
  if (chosen == 0) return refused(refusal::table_full);
  seat& s = mutable_at(chosen);
  s.name = name;
  s.token = new_seat_token();
  s.connected = true;
  s.ready = false;
  return {chosen, s.token};
}

seat_claim seating::rejoin(std::string_view token) {
  for (int n = 1; n <= seat_count; ++n) {
    seat& s = mutable_at(n);
    if (!s.taken() || !same_secret(s.token, token)) continue;
    // Refused before the token is replaced, so the connected phone's token stays good.
    if (s.connected) return refused(refusal::seat_held);
    s.connected = true;
    // A token is good for one rejoin: one seen on the way or left in another tab stops working.
    s.token = new_seat_token();
    return {n, s.token};
  }
  return refused(refusal::no_such_token);
}

void seating::leave(int number, std::chrono::steady_clock::time_point now) {
  seat& s = mutable_at(number);
  s.connected = false;
  s.ready = false;
  s.away_since = now;
}

bool seating::has_name(std::string_view name) const {
  return std::any_of(seats_.begin(), seats_.end(),
                     [name](const seat& s) { return same_name(s.name, name); });
}

void seating::give_up(int number) {
  seat& s = mutable_at(number);
  s.token.clear();
  s.connected = false;
  s.ready = false;
}

void seating::free_seats_away(std::chrono::steady_clock::time_point now,
                              std::chrono::seconds hold) {
  for (seat& s : seats_) {
    // While a phone is connected, away_since is unset or left from an earlier absence, so it must
    // not be counted. With a hold of 60 seconds, a seat away for exactly 60 is freed.
    if (!s.taken() || s.connected || now - s.away_since < hold) continue;
    s.token.clear();
    s.ready = false;
  }
}

void seating::set_ready(int number, bool ready) {
  mutable_at(number).ready = ready;
}

void seating::clear_ready() {
  for (seat& s : seats_)
    s.ready = false;
}

bool seating::all_ready() const {
  bool anyone = false;
  // A seat whose phone is away is not Ready: the race waits for it.
  for (const seat& s : seats_) {
    if (!s.taken()) continue;
    if (!s.connected || !s.ready) return false;
    anyone = true;
  }
  return anyone;
}

std::string seating::label(int number) const {
  const seat& s = at(number);
  return s.name.empty() ? "Player " + std::to_string(number) : s.name;
}

}  // namespace hooves::host

#pragma once

#include <array>
#include <chrono>
#include <string>
#include <string_view>

#include "host/refusal.h"

namespace hooves::host {

inline constexpr int seat_count = 5;  // Player 1 to Player 5

// One player's place at the table. A seat once taken stays its phone's: when the phone goes,
// the seat waits for the same token to come back.
struct seat {
  std::string name;   // code page 437, as the game shows it; empty reads "Player N"
  std::string token;  // empty while no phone has taken the seat
  bool connected = false;
  bool ready = false;
  std::chrono::steady_clock::time_point away_since;  // while taken and not connected
  bool taken() const { return !token.empty(); }
};

// What asking for a seat gave: the seat (1 to 5) and its token, or why not.
struct seat_claim {
  int number = 0;
  std::string token;
  host::refusal refusal = refusal::none;
};

// Who sits where. Not thread-safe: the table guards it.
class seating {
 public:
  // The players' names the game already has, "--players" or a picked-up game's.
  explicit seating(const std::array<std::string, seat_count>& names);

  // A seat for a phone joining under a name (code page 437, already checked): the untaken seat
  // of a player of that name, else the first untaken seat of a player without one. A name
  // another seat holds is refused, as is a full table.
  seat_claim join(const std::string& name);
  // The seat of a token, back to its phone with a new token (the claim's; the old one no
  // longer works); refused for a token no seat has and for a seat whose phone is still
  // connected.
  seat_claim rejoin(std::string_view token);
  // The seat's phone has gone; the seat waits for its token.
  void leave(int number, std::chrono::steady_clock::time_point now = {});
  // Whether a seat has a player of that name, as join compares names.
  bool has_name(std::string_view name) const;
  // The seat's phone gives it up: the seat is free for whoever gives its name, at once.
  void give_up(int number);
  // Seats whose phones have been away this long are free again: the player's name, money
  // and bets stay with the seat, and a phone giving that name takes it.
  void free_seats_away(std::chrono::steady_clock::time_point now, std::chrono::seconds hold);
  void set_ready(int number, bool ready);
  // No seat is ready any more: a race has been run.
  void clear_ready();
  // Whether there is a seated player and every one of them is here and ready.
  bool all_ready() const;

  const seat& at(int number) const { return seats_.at(static_cast<std::size_t>(number - 1)); }
  // The player's label as the game shows it: the name, or "Player N".
  std::string label(int number) const;

 private:
  seat& mutable_at(int number) { return seats_.at(static_cast<std::size_t>(number - 1)); }
  std::array<seat, seat_count> seats_;
};

}  // namespace hooves::host

#pragma once

#include <array>
#include <functional>
#include <optional>

#include "host/code_guard.h"
#include "host/host_names.h"
#include "host/lobby.h"
#include "host/seats.h"
#include "host/token_bucket.h"

namespace hooves::host {

// A seat's moves: about what a hand can tap, ten a second after a burst of twenty.
inline constexpr double moves_per_second = 10;
inline constexpr double moves_at_once = 20;

// What stands between the network and the table, on the network's thread: the lobby where
// connections wait to join, the guard on wrong codes, the names the table answers to, and the
// rate of each seat's moves.
struct entrance {
  explicit entrance(lobby_limits limits) : waiting(limits) {}

  lobby waiting;
  code_guard guard;
  // Run after a wrong code has been counted: the server watches for typed codes stopping.
  std::function<void()> wrong_code_heard;
  // Known once the server listens, with its port.
  std::optional<host_names> names;
  std::array<token_bucket, seat_count> moves{
      token_bucket{moves_per_second, moves_at_once}, token_bucket{moves_per_second, moves_at_once},
      token_bucket{moves_per_second, moves_at_once}, token_bucket{moves_per_second, moves_at_once},
      token_bucket{moves_per_second, moves_at_once}};
};

}  // namespace hooves::host

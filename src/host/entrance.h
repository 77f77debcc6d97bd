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

// What stands between the network and the table, on the network's thread: the lobby where
// connections wait to join, the guard on wrong codes, the names the table answers to, and the
// rate of each seat's moves.
struct entrance {
  entrance(lobby_limits limits, rate moves_rate)
      : waiting(limits),
        moves{token_bucket{moves_rate}, token_bucket{moves_rate}, token_bucket{moves_rate},
              token_bucket{moves_rate}, token_bucket{moves_rate}} {}

  lobby waiting;
  code_guard guard;
  // Run after a wrong code has been counted: the server watches for typed codes stopping.
  std::function<void()> wrong_code_heard;
  // Known once the server listens, with its port.
  std::optional<host_names> names;
  std::array<token_bucket, seat_count> moves;
};

}  // namespace hooves::host

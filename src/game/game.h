#pragma once

#include "records/record_store.h"
#include "screen/services.h"

namespace hooves {

// One game: its record store, and the platform services it draws and reads through. There is
// no other state; every part of the game takes this by reference.
struct game {
  explicit game(screen::platform services) : io(services) {}

  records::record_store records;
  screen::platform io;
};

}  // namespace hooves

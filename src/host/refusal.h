#pragma once

namespace hooves::host {

// Why the table turns a join, rejoin or watch away; each has a code the pages word themselves.
enum class refusal {
  none,
  too_many_tries,  // too many wrong codes or tokens from this address: wait a minute
  codes_paused,    // typed codes are not taken for a while: scan the QR code
  wrong_code,      // not the table's code
  screens_full,    // no room for another shared screen
  table_full,      // every seat is taken
  table_locked,    // the table takes no new players now
  name_taken,      // another seated player has that name
  seat_held,       // the token's seat has its phone here still
  no_such_token,   // no seat has that token
  seat_freed,      // the host has freed this phone's seat
};

}  // namespace hooves::host

#pragma once

#include <string>

namespace hooves::host {

// Four capital letters that a phone types to join the table, drawn from the system's own
// random device.
std::string new_join_code();

// 128 random bits as 32 hex digits: what a seated phone keeps to get its seat back.
std::string new_seat_token();

}  // namespace hooves::host

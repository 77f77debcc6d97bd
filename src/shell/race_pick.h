#pragma once

#include <vector>

#include "platform/key_stroke.h"

namespace hooves::shell {

// The keys that pick Run Race in the main menu, wherever its highlight stands: for a table,
// whose countdown runs the race as if the host had chosen it.
std::vector<platform::key_stroke> keys_to_run_race();

}  // namespace hooves::shell

#pragma once

#include <string>
#include <vector>

namespace hooves::terminal {

// The lines shown instead of the game while the terminal is smaller than the game's 40x16
// screen: the size needed and the size it is, wrapped to fit as far as anything fits.
std::vector<std::string> too_small_message(int columns, int rows);

}  // namespace hooves::terminal

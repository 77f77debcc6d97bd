#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "records/name_why.h"
#include "records/result.h"

namespace hooves::saving {

inline constexpr std::size_t longest_name = 8;  // a main menu item's width

// A player's name as the screen shows it, in code page 437: 1 to 8 characters the PC can show,
// blanks around it dropped; a failure for anything else, of the kind a page words itself.
result<std::string, name_why> screen_name(std::string_view utf8);

// The names of "--players Anna,Bo,Cy" in code page 437: one to five, comma-separated, for
// players 1 upward.
result<std::vector<std::string>> parse_player_names(std::string_view list);

// A name kept in code page 437, as UTF-8 for files and the terminal.
std::string utf8_name(std::string_view cp437);

}  // namespace hooves::saving

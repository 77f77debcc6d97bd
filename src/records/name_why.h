#pragma once

#include <cstddef>
#include <string>

namespace hooves {

// The kinds of text that cannot be a player's name, for a page that words them itself.
enum class name_fault { not_text, empty, too_long, unshown };

// Why a text cannot be a player's name: the words for the terminal, and the kind with what the
// page needs to word it.
struct name_why {
  std::string error;
  name_fault fault = name_fault::not_text;
  std::size_t most = 0;    // the most characters a name has, for too_long
  char32_t character = 0;  // the character the screen cannot show, for unshown
};

}  // namespace hooves

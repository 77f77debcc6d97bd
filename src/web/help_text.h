#pragma once

#include <string_view>

namespace hooves::web {

// The bytes of the page's help: data/QUIRTEL.HLP as it was when the program was built, with the
// page's keys and buttons where the terminal's own keys were.
std::string_view help_file_bytes();

}  // namespace hooves::web

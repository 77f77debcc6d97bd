#pragma once

#include <string_view>

namespace hooves::web {

// The bytes of data/QUIRTEL.HLP as they were when the program was built.
std::string_view help_file_bytes();

}  // namespace hooves::web

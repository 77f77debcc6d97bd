#pragma once

#include <string_view>

namespace hooves::host {

// One of the game's own pages, built into the program: nothing of the host's file system is
// ever served.
struct page_file {
  std::string_view content_type;
  std::string_view body;
};

// The page at an address ("/" the phone, "/screen" the shared screen, and their scripts and
// styles); null for any other.
const page_file* find_page(std::string_view target);

}  // namespace hooves::host

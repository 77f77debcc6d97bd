#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hooves::audit {

struct options {
  std::uint64_t races = 10000;
  std::uint64_t races_per_game = 50;
  std::uint64_t seed = 1;
  unsigned threads = 0;  // 0: every core
  bool json = false;
  // Plays the audit on one thread and then on the threads asked for, and compares.
  bool scaling = false;
  bool help = false;
};

struct parsed_options {
  std::optional<options> chosen;
  std::string error;  // why the command line was refused, when it was
};

parsed_options parse_options(const std::vector<std::string>& arguments);

extern const char* const usage;

}  // namespace hooves::audit

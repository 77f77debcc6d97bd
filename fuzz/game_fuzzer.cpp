/*
 * Plays each libFuzzer input as a checked game and aborts on a broken invariant, which libFuzzer
 * reports as a crash.
 */
#include <cstdio>
#include <cstdlib>

#include "game_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string broken = hooves::fuzzing::play_checked_game({data, size}).broken;
  if (!broken.empty()) {
    std::fprintf(stderr, "hooves fuzz: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}

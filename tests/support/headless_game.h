#pragma once

#include <string>

#include "game/game.h"
#include "screen/headless.h"

namespace hooves::testing {

// A game on headless services: scripted keys and random numbers, in-memory files, and a
// screen the test reads back.
struct headless_game {
  screen::headless_platform platform;
  game g{platform.services()};

  screen::text_screen& screen() { return platform.screen; }
  screen::scripted_keyboard& keys() { return platform.keys; }
  screen::scripted_random& random() { return platform.random; }
  records::record_store& records() { return g.records; }
  std::string text() const { return screen::screen_text(platform.screen); }
};

}  // namespace hooves::testing

#pragma once

#include <string>

#include "game/game.h"
#include "platform/headless.h"

namespace hooves::testing {

// A game on headless services: scripted keys and random numbers, in-memory files, and a
// screen the test reads back.
struct headless_game {
  platform::headless_platform platform;
  game g{platform.services()};

  platform::text_screen& screen() { return platform.screen; }
  platform::scripted_keyboard& keys() { return platform.keys; }
  platform::scripted_random& random() { return platform.random; }
  records::record_store& records() { return g.records; }
  std::string text() const { return platform::screen_text(platform.screen); }
};

}  // namespace hooves::testing

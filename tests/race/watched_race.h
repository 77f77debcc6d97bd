#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/headless.h"
#include "records/values.h"
#include "support/fixtures.h"

namespace hooves::testing {

// Keys from the script; the screen as it stood when the first key was asked for, and each
// time the keys typed so far were thrown away.
class watching_keyboard final : public platform::keyboard {
 public:
  watching_keyboard(platform::text_screen& s, platform::scripted_keyboard& script)
      : screen_(s), script_(script) {}
  std::uint8_t read_key() override {
    if (at_first_key.empty()) at_first_key = platform::screen_lines(screen_);
    ++keys_read;
    return script_.read_key();
  }
  void discard_typed_ahead() override {
    discards.push_back({platform::screen_lines(screen_), keys_read});
  }
  struct discard {
    std::vector<std::string> screen;
    std::uint64_t keys_read_before = 0;
  };
  std::vector<std::string> at_first_key;
  std::vector<discard> discards;
  std::uint64_t keys_read = 0;

 private:
  platform::text_screen& screen_;
  platform::scripted_keyboard& script_;
};

// Every step number the race reports, and the screen after the steps asked for.
class watching_pacer final : public platform::pacer {
 public:
  explicit watching_pacer(platform::text_screen& s) : screen_(s) {}
  void pace(std::int16_t step) override {
    steps.push_back(step);
    if (auto wanted = after_step.find(step); wanted != after_step.end()) {
      wanted->second = platform::screen_lines(screen_);
    }
  }
  std::vector<std::int16_t> steps;
  std::map<std::int16_t, std::vector<std::string>> after_step;

 private:
  platform::text_screen& screen_;
};

// A headless game laid out as at start-up with the example field, whose race can be watched.
struct watched_race {
  platform::headless_platform platform;
  watching_keyboard keys{platform.screen, platform.keys};
  watching_pacer pacer{platform.screen};
  game g{{platform.screen, keys, platform.random, platform.files, pacer}};

  watched_race() {
    lay_out_screen(g);
    place_example_field(g);
  }
  platform::scripted_random& random() { return platform.random; }
  platform::scripted_keyboard& script() { return platform.keys; }
  records::record_store& records() { return g.records; }
};

// The random number that picks a post, and those that make the picked horse move or stay.
constexpr double pick(records::post_number post) {
  return (post - 1) / 5.0;
}
constexpr double moves = 0.0;
constexpr double stays = 0.999;

// Scripts steps in which the horse at the post moves each time.
inline void advance(platform::scripted_random& random, records::post_number post, int times) {
  for (int i = 0; i < times; ++i)
    random.then({pick(post), moves});
}

// The rows of the track panel, with the menu column beside them.
inline std::vector<std::string> track_rows(const std::vector<std::string>& lines) {
  return {lines.begin() + 8, lines.begin() + 15};
}

}  // namespace hooves::testing

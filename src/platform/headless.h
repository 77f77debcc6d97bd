#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc_keys.h"
#include "platform/services.h"
#include "platform/text_screen.h"

namespace hooves::platform {

// Key codes handed out in order; running out throws input_closed, so a test never hangs.
class scripted_keyboard final : public keyboard {
 public:
  std::uint8_t read_key() override;
  void expect(key_request what) override { expected = what; }
  // Ordinary keys, one character each.
  scripted_keyboard& type(std::string_view characters);
  scripted_keyboard& press(std::uint8_t code);
  // An extended key: 0 and then its scan code.
  scripted_keyboard& press_extended(std::uint8_t scan_code);
  std::size_t left() const { return codes_.size(); }
  std::uint64_t taken() const { return taken_; }
  // What the game last said its waits were for, and what it had said at each key read.
  key_request expected = key_request::any;
  std::vector<key_request> read_while;

 private:
  std::deque<std::uint8_t> codes_;
  std::uint64_t taken_ = 0;
};

// Enter for every prompt, however many: races played with nobody at the keyboard, in the
// benchmarks, the audit and the race's statistical test.
class enter_forever final : public keyboard {
 public:
  std::uint8_t read_key() override { return pc_keys::enter; }
};

// Random numbers handed out in order; when the script is used up, a seeded generator takes
// over if one was given, otherwise running out is an error.
class scripted_random final : public random_source {
 public:
  scripted_random() = default;
  explicit scripted_random(std::uint64_t fallback_seed);
  double random_fraction() override;
  scripted_random& then(std::initializer_list<double> values);
  scripted_random& then(double value);
  std::size_t left() const { return values_.size(); }
  std::uint64_t taken() const { return taken_; }

 private:
  std::deque<double> values_;
  std::optional<std::uint64_t> fallback_state_;
  std::uint64_t taken_ = 0;
};

class memory_file_reader final : public file_reader {
 public:
  std::optional<std::string> read_text_file(std::string_view name) override;
  std::map<std::string, std::string, std::less<>> files;
};

class counting_pacer final : public pacer {
 public:
  void pace(std::int16_t) override { ++steps; }
  std::uint64_t steps = 0;
};

// Everything a headless game needs, in one place.
struct headless_platform {
  text_screen screen;
  scripted_keyboard keys;
  scripted_random random;
  memory_file_reader files;
  counting_pacer pace;
  platform::services services() {
    return {.screen = screen, .keys = keys, .random = random, .files = files, .pace = pace};
  }
};

// The screen as 16 lines of UTF-8, the code page's glyphs mapped to Unicode.
std::vector<std::string> screen_lines(const text_screen& screen);
std::string screen_text(const text_screen& screen);
// The attributes of one screen row, for checking colours.
std::vector<std::uint8_t> row_attributes(const text_screen& screen, int row);

}  // namespace hooves::platform

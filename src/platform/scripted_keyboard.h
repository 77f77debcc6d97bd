#pragma once

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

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

}  // namespace hooves::platform

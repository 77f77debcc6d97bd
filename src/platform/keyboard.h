#pragma once

#include <cstdint>

namespace hooves::platform {

// What the game's next key waits are for, so that a front end with keys of its own on the
// screen can offer those that answer: a yes/no question, or a text to scroll.
enum class key_request { any, yes_no, scrolling };

// Delivers PC key codes one character at a time: an ordinary key as its character, an
// extended key as 0 followed, on the next call, by its scan code. Blocks until a key comes;
// throws input_closed when no key will ever come.
class keyboard {
 public:
  virtual ~keyboard() = default;
  virtual std::uint8_t read_key() = 0;
  // Forgets every key stroke typed so far and not yet read; a keyboard whose keys are not
  // typed by a person has none.
  virtual void discard_typed_ahead() {}
  // The waits from now on are for `what`, until the game says otherwise.
  virtual void expect(key_request what) { static_cast<void>(what); }
};

}  // namespace hooves::platform

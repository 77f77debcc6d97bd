#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text_screen.h"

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

// Uniform reals in [0, 1).
class random_source {
 public:
  virtual ~random_source() = default;
  virtual double random_fraction() = 0;
  // The source's state as text, so that a game picked up again draws what this one would have
  // drawn; empty for a source that cannot be taken up again.
  virtual std::string state() const { return ""; }
  // Takes up a state that state() gave; false, with nothing changed, for any other text.
  virtual bool restore(std::string_view) { return false; }
};

// Why a text file gave no text.
enum class file_refusal { missing, too_large, not_regular, unreadable };

// A text file's text, or why there is none.
struct text_file {
  std::optional<std::string> text;
  file_refusal refusal = file_refusal::missing;
};

// Whole text files as code page 437 text with "\n" line ends; empty when unreadable.
class file_reader {
 public:
  virtual ~file_reader() = default;
  virtual std::optional<std::string> read_text_file(std::string_view name) = 0;
  // The same with the reason when there is no text; a reader that cannot tell calls the file
  // missing.
  virtual text_file read_text_file_or_refusal(std::string_view name) {
    return {read_text_file(name), file_refusal::missing};
  }
};

// Called once per animation step so that a front end can show the step at a human pace.
class pacer {
 public:
  virtual ~pacer() = default;
  virtual void pace(std::int16_t step) = 0;
};

// The services a game draws on, supplied by a front end.
struct services {
  text_screen& screen;
  keyboard& keys;
  random_source& random;
  file_reader& files;
  pacer& pace;
};

}  // namespace hooves::platform

#pragma once

#include <signal.h>
#include <termios.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hooves::terminal {

// The terminal's own strings for leaving full-screen mode, as terminfo has them.
struct leave_strings {
  std::string original_colours;  // op
  std::string plain_attributes;  // sgr0
  std::string normal_cursor;     // cnorm
  std::string keypad_off;        // rmkx
  std::string main_screen;       // rmcup
  std::string clear_screen;      // clear
};

// A terminfo string without its padding ($<5>, $<2*/>): what tputs would send at any speed.
std::string strip_padding(std::string_view capability);

// The bytes that put the terminal back in order from wherever a full-screen program stopped:
// an escape sequence cut off half-way cancelled, plain colours and attributes, the cursor
// shown, the keypad back to normal, and the main screen back; a terminal without a second
// screen is cleared instead.
std::string restore_bytes(const leave_strings& strings);

// A terminal's modes as they were before the game changed them.
struct saved_modes {
  int fd = -1;
  termios modes{};
};

// Restores the terminal when a signal ends the program: interrupt, termination, hang-up and
// quit, and the crashes (segmentation fault, bus error, arithmetic error, illegal instruction,
// abort). The handler writes the restore bytes, puts back the saved modes, writes the last
// words, and re-raises the signal with its default action, so the exit status still says what
// happened. Signals that were ignored when the game started (nohup, a background job) stay
// ignored.
//
// Signal handlers can only reach process-wide storage, so while a guard lives its bytes and
// modes are kept there; they are written before any handler is armed and only read afterwards.
// One guard at a time.
class signal_guard {
 public:
  signal_guard(std::string_view bytes, int output_fd, const std::vector<saved_modes>& modes);
  ~signal_guard();
  signal_guard(const signal_guard&) = delete;
  signal_guard& operator=(const signal_guard&) = delete;

 private:
  struct previous_action {
    int signal = 0;
    struct sigaction action {};
  };
  std::vector<previous_action> previous_;
  std::unique_ptr<char[]> alternate_stack_;
  stack_t previous_stack_{};
  bool stack_installed_ = false;
};

// Raises the signal with its default action in place, from inside a handler of it: the
// program stops or ends as if no handler had been there. Async-signal-safe.
void raise_by_default(int signal_number);

// What the signal handler writes once the terminal is restored, to standard output and to
// standard error: the last words of a game that a signal ends. Replaced at any time; the
// guarded signals are held back while the words change, so a handler never sees half of them.
// Words beyond a few kilobytes are cut short.
void set_last_words(std::string_view to_output, std::string_view to_errors);

}  // namespace hooves::terminal

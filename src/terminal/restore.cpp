/*
 * Puts the terminal back in order when a signal ends the program. The signal_guard copies the
 * prepared bytes and saved modes into process-wide storage and only then arms the handlers, while
 * set_last_words fills a second store that may change later. The handler just writes from these
 * stores, resets the modes and raises the signal again. The guard's destructor puts back the
 * earlier handlers, not the terminal, so on a normal exit the session restores the terminal itself
 * before it drops the guard.
 */
#include "terminal/restore.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>

namespace hooves::terminal {

namespace {

// CAN ends any escape sequence the terminal was in the middle of.
constexpr char cancel_sequence = '\x18';

constexpr int ended_by_request[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int crashes[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Room for the restore bytes and the modes of standard input and output.
constexpr std::size_t most_restore_bytes = 1024;
constexpr std::size_t most_saved_modes = 2;
// Enough stack for the handler when a runaway recursion has used up the ordinary one.
constexpr std::size_t alternate_stack_size = std::size_t{64} * 1024;

struct handler_state {
  std::array<char, most_restore_bytes> bytes{};
  std::size_t length = 0;
  int output_fd = -1;
  std::array<saved_modes, most_saved_modes> modes{};
  std::size_t mode_count = 0;
};

// Written only while no handler is armed; see signal_guard.
handler_state for_handler;

constexpr std::size_t most_last_words = 4096;
struct last_words {
  std::array<char, most_last_words> output{};
  std::size_t output_length = 0;
  std::array<char, most_last_words> errors{};
  std::size_t errors_length = 0;
};
// Written only while the signals that end the program are blocked; see set_last_words.
last_words for_farewell;

// Carries on after short writes and interruptions, and gives up quietly on other errors, as when a
// hang-up has taken the terminal away; the handler then goes on to its next step.
void write_all(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t written = ::write(fd, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
}

// Only async-signal-safe calls from here on.
void restore_and_resignal(int signal_number) {
  const int saved_errno = errno;
  write_all(for_handler.output_fd, for_handler.bytes.data(), for_handler.length);
  for (std::size_t i = 0; i < for_handler.mode_count; ++i) {
    ::tcsetattr(for_handler.modes[i].fd, TCSANOW, &for_handler.modes[i].modes);
  }
  // Comes after the restore bytes, so that the words land on the main screen and stay readable.
  // Until set_last_words is called the lengths are 0 and nothing is written.
  write_all(STDOUT_FILENO, for_farewell.output.data(), for_farewell.output_length);
  write_all(STDERR_FILENO, for_farewell.errors.data(), for_farewell.errors_length);
  raise_by_default(signal_number);
  errno = saved_errno;
}

bool is_digit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

void raise_by_default(int signal_number) {
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  ::sigaction(signal_number, &default_action, nullptr);
  // A signal is blocked while its own handler runs. Left so, the raise would stay pending until
  // the handler returned instead of taking effect here.
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, signal_number);
  ::sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  ::raise(signal_number);
}

std::string strip_padding(std::string_view capability) {
  std::string out;
  std::size_t i = 0;
  while (i < capability.size()) {
    if (capability[i] == '$' && i + 1 < capability.size() && capability[i + 1] == '<') {
      const std::size_t close = capability.find('>', i + 2);
      if (close != std::string_view::npos) {
        const std::string_view inside = capability.substr(i + 2, close - i - 2);
        // Only digits, dots, * and / count as padding: $<50/> is dropped, while $<x>, $<> and a $<
        // that is never closed are copied as they stand.
        const bool padding =
            !inside.empty() && std::all_of(inside.begin(), inside.end(), [](char c) {
              return is_digit(c) || c == '.' || c == '*' || c == '/';
            });
        if (padding) {
          i = close + 1;
          continue;
        }
      }
    }
    out.push_back(capability[i++]);
  }
  return out;
}

std::string restore_bytes(const leave_strings& strings) {
  std::string bytes(1, cancel_sequence);
  bytes += strip_padding(strings.original_colours);
  bytes += strip_padding(strings.plain_attributes);
  bytes += strip_padding(strings.normal_cursor);
  bytes += strip_padding(strings.keypad_off);
  // Comes after the colours are reset, because many terminals fill a cleared screen with the
  // current background.
  bytes += strip_padding(strings.main_screen.empty() ? strings.clear_screen : strings.main_screen);
  return bytes;
}

void set_last_words(std::string_view to_output, std::string_view to_errors) {
  sigset_t held;
  sigemptyset(&held);
  for (int each : ended_by_request)
    sigaddset(&held, each);
  // The earlier mask is kept and put back whole, so a signal the caller had already blocked stays
  // blocked.
  sigset_t before;
  ::sigprocmask(SIG_BLOCK, &held, &before);
  for_farewell.output_length = std::min(to_output.size(), most_last_words);
  std::copy_n(to_output.begin(), for_farewell.output_length, for_farewell.output.begin());
  for_farewell.errors_length = std::min(to_errors.size(), most_last_words);
  std::copy_n(to_errors.begin(), for_farewell.errors_length, for_farewell.errors.begin());
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

signal_guard::signal_guard(std::string_view bytes, int output_fd,
                           const std::vector<saved_modes>& modes) {
  // Terminfo's strings are a few dozen bytes; the room is never short in practice.
  for_handler.length = std::min(bytes.size(), most_restore_bytes);
  std::copy_n(bytes.begin(), for_handler.length, for_handler.bytes.begin());
  for_handler.output_fd = output_fd;
  for_handler.mode_count = std::min(modes.size(), most_saved_modes);
  std::copy_n(modes.begin(), for_handler.mode_count, for_handler.modes.begin());

  alternate_stack_ = std::make_unique<char[]>(alternate_stack_size);
  stack_t stack{};
  stack.ss_sp = alternate_stack_.get();
  stack.ss_size = alternate_stack_size;
  // If this fails, the handlers run on the ordinary stack and the destructor has no earlier one to
  // put back.
  stack_installed_ = ::sigaltstack(&stack, &previous_stack_) == 0;

  auto arm = [this](int signal_number, bool keep_ignored) {
    struct sigaction current {};
    ::sigaction(signal_number, nullptr, &current);
    if (keep_ignored && current.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = restore_and_resignal;
    sigemptyset(&action.sa_mask);
    // Holds back the other ending signals while the handler runs, so a hang-up right after Ctrl-C
    // cannot start a second restore in the middle of the first.
    for (int each : ended_by_request)
      sigaddset(&action.sa_mask, each);
    action.sa_flags = SA_ONSTACK;
    previous_.push_back({signal_number, current});
    ::sigaction(signal_number, &action, nullptr);
  };
  for (int each : ended_by_request)
    arm(each, true);
  for (int each : crashes)
    arm(each, false);
}

signal_guard::~signal_guard() {
  // The handlers have to go before the stack they run on: alternate_stack_ is freed once this body
  // ends.
  for (auto it = previous_.rbegin(); it != previous_.rend(); ++it) {
    ::sigaction(it->signal, &it->action, nullptr);
  }
  if (stack_installed_) ::sigaltstack(&previous_stack_, nullptr);
}

}  // namespace hooves::terminal

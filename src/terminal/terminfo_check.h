#pragma once

#include <string>

#include "terminal/restore.h"

namespace hooves::terminal {

// What the terminfo database says about a terminal type, read without touching the terminal.
struct terminal_description {
  // Empty when the game can run on it; otherwise why not.
  std::string refusal;
  leave_strings leave;
};

terminal_description describe_terminal(const std::string& type, int output_fd);

// A string capability of the current terminal; empty when it has none.
std::string string_capability(const char* name);

}  // namespace hooves::terminal

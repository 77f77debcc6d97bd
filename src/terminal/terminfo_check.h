#pragma once

#include <string>

#include "records/result.h"
#include "terminal/restore.h"

namespace hooves::terminal {

// What the terminfo database says about a terminal type, read without touching the terminal:
// the strings that leave it as it was, or why the game cannot run on it.
result<leave_strings> describe_terminal(const std::string& type, int output_fd);

// A string capability of the current terminal; empty when it has none.
std::string string_capability(const char* name);

}  // namespace hooves::terminal

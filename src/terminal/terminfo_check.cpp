#include "terminal/terminfo_check.h"

// term.h turns every capability name into a macro, so it stays in this file alone.
#include <curses.h>
#include <term.h>

namespace hooves::terminal {

std::string string_capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

namespace {

bool has_flag(const char* name) {
  return tigetflag(name) > 0;
}

}  // namespace

result<leave_strings> describe_terminal(const std::string& type, int output_fd) {
  int error = 0;
  if (setupterm(type.c_str(), output_fd, &error) != OK) {
    return failure{error == 0 ? "the terminal type \"" + type + "\" is unknown"
                              : std::string("no terminfo database can be found")};
  }
  // A generic or hard-copy terminal, or one without cursor addressing, cannot show a screen.
  const bool full_screen = !string_capability("cup").empty() && !has_flag("gn") && !has_flag("hc");
  const leave_strings leave{string_capability("op"),    string_capability("sgr0"),
                            string_capability("cnorm"), string_capability("rmkx"),
                            string_capability("rmcup"), string_capability("clear")};
  del_curterm(cur_term);
  if (!full_screen) {
    return failure{"the terminal type \"" + type +
                   "\" cannot move the cursor; the game needs a full-screen terminal"};
  }
  return leave;
}

}  // namespace hooves::terminal

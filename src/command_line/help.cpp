#include "command_line/help.h"

#include <string_view>

#include "command_line/help_places.h"
#include "command_line/options.h"

namespace hooves::command_line {

namespace {

// Where an option's help starts, after its name and argument.
constexpr std::size_t help_column = 19;

std::string with_argument(const option& o) {
  return o.argument.empty() ? std::string(o.name)
                            : std::string(o.name) + " " + std::string(o.argument);
}

// The options that take part in a game, each with its help; its later lines line up.
std::string option_lines() {
  std::string lines;
  for (const option& o : options) {
    if (o.alone != job::play) continue;
    std::string line = "  " + with_argument(o);
    line.append(help_column - line.size(), ' ');
    for (char c : o.help) {
      line += c;
      if (c == '\n') line.append(help_column, ' ');
    }
    lines += line + '\n';
  }
  return lines;
}

}  // namespace

std::string usage() {
  std::string line = "usage: hooves";
  std::string alone;
  for (const option& o : options) {
    if (o.alone == job::play) {
      line += " [" + with_argument(o) + "]";
    } else {
      alone += " | " + with_argument(o);
    }
  }
  return line + alone;
}

std::string help_text() {
  return usage() +
         "\n\n"
         "Hooves and Fortune: a hot-seat horse-race betting game for up to five players at one\n"
         "keyboard. Pick commands from the menu with the arrow keys and Enter; F1 shows the\n"
         "help text and Esc leaves the game. The terminal needs at least 40 columns and 16\n"
         "rows.\n\n"
         "Options:\n" +
         option_lines() +
         "\n"
         "The game is saved as it goes to $XDG_STATE_HOME/hooves/saved-game.json, or\n"
         "~/.local/state/hooves/saved-game.json without XDG_STATE_HOME. Quitting with Esc and\n"
         "y removes the save; when a new game first saves, the one before is kept as\n"
         "saved-game.previous.json. When the game ends, the standings of the players who bet\n"
         "are printed.\n\n"
         "The help text QUIRTEL.HLP is looked for in these places, in this order:\n" +
         help_places() + "\nExit status: 0 when the game ends, " + std::to_string(cannot_start) +
         " when it cannot run on this terminal or cannot use\nits save or log file, " +
         std::to_string(bad_arguments) + " for bad arguments, " + std::to_string(stopped_by_fault) +
         " when it stopped on an internal fault.\n";
}

}  // namespace hooves::command_line

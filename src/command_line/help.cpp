#include "command_line/help.h"

#include <string_view>
#include <vector>

#include "command_line/help_places.h"
#include "command_line/options.h"

namespace hooves::command_line {

namespace {

// Where an option's help starts, after its name and argument.
constexpr std::size_t help_column = 23;
// --help keeps within 80 columns, as a terminal of that width shows it whole.
constexpr std::size_t widest_line = 79;
constexpr std::string_view usage_start = "usage: hooves";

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
    // A long option has its help on the line below.
    if (line.size() >= help_column) {
      line += '\n';
      line.append(help_column, ' ');
    } else {
      line.append(help_column - line.size(), ' ');
    }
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
  std::vector<std::string> words;
  std::string alone;
  for (const option& o : options) {
    if (o.alone == job::play) {
      words.push_back("[" + with_argument(o) + "]");
    } else {
      alone += " | " + with_argument(o);
      if (!o.short_name.empty()) alone += " | " + std::string(o.short_name);
    }
  }
  // The options of a game on as few lines as fit, then the ones that go alone.
  std::string text(usage_start);
  std::size_t used = text.size();
  for (const std::string& word : words) {
    if (used + 1 + word.size() > widest_line) {
      text += "\n" + std::string(usage_start.size(), ' ');
      used = usage_start.size();
    }
    text += " " + word;
    used += 1 + word.size();
  }
  return text + "\n" + std::string(usage_start.size() - std::string_view("hooves").size(), ' ') +
         "hooves" + alone.substr(2);
}

std::string help_text() {
  return usage() +
         "\n\n"
         "Hooves and Fortune: a hot-seat horse-race betting game for up to five players\n"
         "at one keyboard. Pick from the menus with the arrow keys and Enter; F1 shows\n"
         "the help text and Esc leaves the game. The terminal needs at least 40 columns\n"
         "and 16 rows.\n\n"
         "Options:\n" +
         option_lines() +
         "\n"
         "The game is saved as it goes to $XDG_STATE_HOME/hooves/saved-game.json\n"
         "(~/.local/state/hooves/ without XDG_STATE_HOME). Quitting with Esc and y\n"
         "removes the save; when a new game first saves, the one before is set aside as\n"
         "saved-game.previous.json. When the game ends, the standings of the players\n"
         "who bet are printed.\n\n"
         "The help text QUIRTEL.HLP is looked for in these places, in this order:\n" +
         help_places() + "\nExit status: 0 when the game ends; " + std::to_string(cannot_start) +
         " when it cannot run on this terminal or\ncannot use its save or log file; " +
         std::to_string(bad_arguments) + " for bad arguments; " + std::to_string(stopped_by_fault) +
         " when it stopped on an\ninternal fault.\n";
}

}  // namespace hooves::command_line

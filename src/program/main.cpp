// The game on the terminal: reads the command line, prepares what the game needs from outside,
// and plays it.
#include <csignal>
#include <iostream>
#include <string_view>
#include <vector>

#include "command_line/help.h"
#include "command_line/options.h"
#include "program/prepared_game.h"
#include "program/terminal_game.h"

int main(int argc, char** argv) {
  // A log or an output whose reader went away is a failed write, not the end of the game.
  std::signal(SIGPIPE, SIG_IGN);
  // So is a write past a limit on the size of files (a quota, a container): it fails with EFBIG,
  // and the game says so and plays on.
  std::signal(SIGXFSZ, SIG_IGN);
  namespace command_line = hooves::command_line;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const hooves::result<command_line::reading> line = command_line::read(arguments);
  if (!line) {
    std::cerr << "hooves: " << line.error() << '\n' << command_line::usage() << '\n';
    return command_line::bad_arguments;
  }
  switch (line->wanted) {
    case command_line::job::help:
      std::cout << command_line::help_text();
      return 0;
    case command_line::job::version:
      std::cout << "hooves " << HOOVES_VERSION << '\n';
      return 0;
    case command_line::job::play:
      break;
  }
  hooves::program::prepared_game ready;
  if (const auto refused = hooves::program::prepare(*line, ready)) return *refused;
  return hooves::program::play_on_terminal(ready);
}

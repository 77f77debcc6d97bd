#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "game/game.h"
#include "screen/disk_file_reader.h"
#include "screen/platform_error.h"
#include "screen/random.h"
#include "screen/terminal/session.h"
#include "screen/text_screen.h"
#include "shell/start_up.h"

namespace {

// Exit statuses besides 0.
constexpr int cannot_start = 1;
constexpr int bad_arguments = 2;
constexpr int stopped_by_fault = 70;

constexpr std::string_view usage = "usage: hooves [--help | --version]";

void print_help() {
  std::cout
      << usage << "\n\n"
      << "Hooves and Fortune: a hot-seat horse-race betting game for up to five players at one\n"
         "keyboard. Pick commands from the menu with the arrow keys and Enter; F1 shows the\n"
         "help text and Esc leaves the game. The terminal needs at least 40 columns and 16\n"
         "rows.\n\n"
         "The help text QUIRTEL.HLP is looked for in these places, in this order:\n"
         "  1. the current folder\n"
         "  2. the program's folder\n"
         "  3. the data folder beside the program's folder (../"
      << HOOVES_RELATIVE_DATA_DIR << ")\n"
      << "  4. the data folder the game was installed to (" << HOOVES_DATA_DIR << ")\n\n"
      << "Exit status: 0 when the game ends, " << cannot_start
      << " when it cannot run on this terminal, " << bad_arguments << " for bad\narguments, "
      << stopped_by_fault << " when it stopped on an internal fault.\n";
}

// The folders the help text is looked for in, in order.
std::vector<std::filesystem::path> help_folders() {
  std::vector<std::filesystem::path> folders{"."};
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    folders.push_back(program.parent_path());
    // An installed program finds its data beside its bin folder, wherever the prefix is.
    folders.push_back(program.parent_path().parent_path() / HOOVES_RELATIVE_DATA_DIR);
  }
  folders.emplace_back(HOOVES_DATA_DIR);
  return folders;
}

int play() {
  hooves::screen::text_screen screen;
  hooves::terminal::opening terminal = hooves::terminal::session::open(screen);
  if (!terminal.opened) {
    std::cerr << "hooves: cannot start: " << terminal.refusal << '\n';
    return cannot_start;
  }
  hooves::terminal::session& session = *terminal.opened;
  hooves::screen::seeded_random random;
  hooves::screen::disk_file_reader files(help_folders());
  hooves::game g{{screen, session, random, files, session}};
  try {
    hooves::shell::start_up(g);
  } catch (const hooves::screen::input_closed&) {
    session.close();
    return 0;
  } catch (const std::exception& fault) {
    session.close();
    std::cerr << "hooves: stopped: " << fault.what() << '\n';
    return stopped_by_fault;
  }
  session.finish();
  return 0;
}

// What the command line asks for; a refusal says what is wrong with it.
enum class request { play, help, version };
struct command_line {
  request wanted = request::play;
  std::string refusal;
};

bool is_option(std::string_view argument) {
  return argument.size() > 1 && argument.front() == '-';
}

command_line read_command_line(const std::vector<std::string_view>& arguments) {
  for (std::string_view argument : arguments) {
    if (is_option(argument) && argument != "--help" && argument != "--version")
      return {request::play, "unknown option '" + std::string(argument) + "'"};
  }
  for (std::string_view argument : arguments) {
    if (!is_option(argument))
      return {request::play, "unexpected argument '" + std::string(argument) + "'"};
  }
  if (arguments.empty()) return {};
  if (arguments.size() > 1)
    return {request::play, "'" + std::string(arguments[0]) + "' goes alone"};
  return {arguments[0] == "--help" ? request::help : request::version, {}};
}

}  // namespace

int main(int argc, char** argv) {
  const command_line line = read_command_line({argv + 1, argv + argc});
  if (!line.refusal.empty()) {
    std::cerr << "hooves: " << line.refusal << '\n' << usage << '\n';
    return bad_arguments;
  }
  switch (line.wanted) {
    case request::help:
      print_help();
      return 0;
    case request::version:
      std::cout << "hooves " << HOOVES_VERSION << '\n';
      return 0;
    case request::play:
      break;
  }
  return play();
}

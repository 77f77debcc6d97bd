#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace hooves::command_line {

// What a command line asks the program to do.
enum class job { play, help, version };

// A command line read; a refusal says what is wrong with it.
struct reading {
  job wanted = job::play;
  bool continued = false;
  std::optional<std::string> log_file;
  std::optional<std::string> players;
  std::string refusal;
};

// One option: a flag sets `flag`, an option with a value (as the next argument or after "=")
// sets `value`, and an option that names a job other than play goes alone. `argument` and
// `help` are what --help shows of it; an option that goes alone is shown in the usage only.
struct option {
  std::string_view name;
  bool reading::*flag = nullptr;
  std::optional<std::string> reading::*value = nullptr;
  job alone = job::play;
  std::string_view argument{};
  std::string_view help{};
};

// Every option, in the order the usage line and --help show them.
inline constexpr option options[] = {
    {.name = "--continue",
     .flag = &reading::continued,
     .help = "pick the saved game up where it was left"},
    {.name = "--players",
     .value = &reading::players,
     .argument = "NAMES",
     .help = "the players' names in the menus, the panels, the standings and\n"
             "the log: one to five, comma-separated, each 1 to 8 characters\n"
             "the PC character set has, e.g. --players Anna,Bo,Cy"},
    {.name = "--log",
     .value = &reading::log_file,
     .argument = "FILE",
     .help = "append one JSON line to FILE for every race settled"},
    {.name = "--help", .alone = job::help},
    {.name = "--version", .alone = job::version},
};

// Reads the arguments after the program's name.
reading read(std::span<const std::string_view> arguments);

}  // namespace hooves::command_line

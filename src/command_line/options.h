#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "records/result.h"

namespace hooves::command_line {

// What a command line asks the program to do.
enum class job { play, help, version };

// What a command line asks for.
struct reading {
  job wanted = job::play;
  bool continued = false;
  bool previous = false;  // pick up the earlier game a new one set aside
  std::optional<std::string> log_file;
  bool no_log = false;  // not even the log a continued game had
  std::optional<std::string> players;
  bool host = false;
  std::optional<std::string> listen;
  std::optional<std::string> seat_hold;
};

// One option: a flag sets `flag`, an option with a value (as the next argument or after "=")
// sets `value`, and an option that names a job other than play goes alone. `argument` and
// `help` are what --help shows of it; an option that goes alone is shown in the usage only.
struct option {
  std::string_view name;
  std::string_view short_name{};  // the same option in one letter, as -h for --help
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
    {.name = "--continue-previous",
     .flag = &reading::previous,
     .help = "pick up the earlier game that a new game set aside"},
    {.name = "--players",
     .value = &reading::players,
     .argument = "NAMES",
     .help = "the players' names in the menus, the panels, the\n"
             "standings and the log: one to five, comma-separated,\n"
             "each 1 to 8 characters the PC character set has, no\n"
             "two alike, e.g. --players Anna,Bo,Cy"},
    {.name = "--log",
     .value = &reading::log_file,
     .argument = "FILE",
     .help = "append to FILE a JSON line for every race settled,\n"
             "every Leave Track and every change of betting unit;\n"
             "a continued game goes on with the log it had"},
    {.name = "--no-log",
     .flag = &reading::no_log,
     .help = "keep no log, also for a continued game that had one"},
    {.name = "--host",
     .flag = &reading::host,
     .help = "play at a table: the game is served on the local network\n"
             "too, each player bets from a phone and a shared screen\n"
             "shows the race"},
    {.name = "--listen",
     .value = &reading::listen,
     .argument = "ADDRESS:PORT",
     .help = "where --host listens (default every address, port 8040)"},
    {.name = "--seat-hold",
     .value = &reading::seat_hold,
     .argument = "SECONDS",
     .help = "how long --host keeps an away phone's seat for it\n"
             "alone before whoever gives its name may take it\n"
             "(default 120, at most 3600)"},
    {.name = "--help", .short_name = "-h", .alone = job::help},
    {.name = "--version", .alone = job::version},
};

// The seconds of --seat-hold, 0 to 3600, or why not.
result<int> seat_hold_seconds(std::string_view text);

// Reads the arguments after the program's name; a refusal says the first thing wrong.
result<reading> read(std::span<const std::string_view> arguments);

}  // namespace hooves::command_line

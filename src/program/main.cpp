#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "game/game.h"
#include "saving/game_keeper.h"
#include "saving/player_names.h"
#include "saving/save_files.h"
#include "saving/saved_game_json.h"
#include "saving/standings.h"
#include "screen/disk_file_reader.h"
#include "screen/platform_error.h"
#include "screen/random.h"
#include "screen/text_screen.h"
#include "shell/start_up.h"
#include "terminal/restore.h"
#include "terminal/session.h"

namespace {

namespace saving = hooves::saving;

// Exit statuses besides 0.
constexpr int cannot_start = 1;
constexpr int bad_arguments = 2;
constexpr int stopped_by_fault = 70;

constexpr std::string_view usage =
    "usage: hooves [--continue] [--players NAMES] [--log FILE] | --help | --version";

void print_help() {
  std::cout
      << usage << "\n\n"
      << "Hooves and Fortune: a hot-seat horse-race betting game for up to five players at one\n"
         "keyboard. Pick commands from the menu with the arrow keys and Enter; F1 shows the\n"
         "help text and Esc leaves the game. The terminal needs at least 40 columns and 16\n"
         "rows.\n\n"
         "Options:\n"
         "  --continue       pick the saved game up where it was left\n"
         "  --players NAMES  the players' names in the menus, the panels, the standings and\n"
         "                   the log: one to five, comma-separated, each 1 to 8 characters\n"
         "                   the PC character set has, e.g. --players Anna,Bo,Cy\n"
         "  --log FILE       append one JSON line to FILE for every race settled\n\n"
         "The game is saved as it goes to $XDG_STATE_HOME/hooves/saved-game.json, or\n"
         "~/.local/state/hooves/saved-game.json without XDG_STATE_HOME. Quitting with Esc and\n"
         "y removes the save; when a new game first saves, the one before is kept as\n"
         "saved-game.previous.json. When the game ends, the standings of the players who bet\n"
         "are printed.\n\n"
         "The help text QUIRTEL.HLP is looked for in these places, in this order:\n"
         "  1. the current folder\n"
         "  2. the program's folder\n"
         "  3. the data folder beside the program's folder (../"
      << HOOVES_RELATIVE_DATA_DIR << ")\n"
      << "  4. the data folder the game was installed to (" << HOOVES_DATA_DIR << ")\n\n"
      << "Exit status: 0 when the game ends, " << cannot_start
      << " when it cannot run on this terminal or cannot use\nits save or log file, "
      << bad_arguments << " for bad arguments, " << stopped_by_fault
      << " when it stopped on an internal fault.\n";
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

// What the command line asks for; a refusal says what is wrong with it.
enum class request { play, help, version };
struct command_line {
  request wanted = request::play;
  bool continued = false;
  std::optional<std::string> log_file;
  std::optional<std::string> players;
  std::string refusal;
};

bool is_option(std::string_view argument) {
  return argument.size() > 1 && argument.front() == '-';
}

command_line refused(std::string why) {
  command_line line;
  line.refusal = std::move(why);
  return line;
}

// "--log" and "--players" take a value, as the next argument or after "=".
bool takes_value(std::string_view argument, std::string_view option) {
  return argument == option ||
         (argument.size() > option.size() && argument.substr(0, option.size()) == option &&
          argument[option.size()] == '=');
}

command_line read_command_line(const std::vector<std::string_view>& arguments) {
  command_line line;
  std::optional<std::string> unknown;
  std::optional<std::string> unexpected;
  std::string wrong;
  std::vector<std::string_view> options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    std::optional<std::string>* value = nullptr;
    std::string_view option = argument;
    if (takes_value(argument, "--log")) {
      value = &line.log_file, option = "--log";
    } else if (takes_value(argument, "--players")) {
      value = &line.players, option = "--players";
    } else if (argument == "--continue") {
      if (line.continued && wrong.empty()) wrong = "'--continue' is given twice";
      line.continued = true;
    } else if (argument != "--help" && argument != "--version") {
      std::optional<std::string>& first = is_option(argument) ? unknown : unexpected;
      if (!first) first = std::string(argument);
      continue;
    }
    options.push_back(option);
    if (!value) continue;
    if (*value && wrong.empty()) wrong = "'" + std::string(option) + "' is given twice";
    if (argument != option) {
      *value = std::string(argument.substr(option.size() + 1));
    } else if (i + 1 < arguments.size()) {
      *value = std::string(arguments[++i]);
    } else if (wrong.empty()) {
      wrong = "'" + std::string(option) + "' needs a value";
    }
  }
  if (unknown) return refused("unknown option '" + *unknown + "'");
  if (unexpected) return refused("unexpected argument '" + *unexpected + "'");
  for (std::string_view option : options) {
    if ((option == "--help" || option == "--version") && options.size() > 1) {
      return refused("'" + std::string(option) + "' goes alone");
    }
  }
  if (!wrong.empty()) return refused(wrong);
  if (options.size() == 1 && (options[0] == "--help" || options[0] == "--version")) {
    line.wanted = options[0] == "--help" ? request::help : request::version;
  }
  if (line.continued && line.players) {
    return refused("'--players' cannot rename a continued game: its names are in the save");
  }
  return line;
}

// How a game ended, for what is said after the terminal is restored.
enum class ending { quit, closed, fault };

struct prepared {
  std::optional<std::filesystem::path> save_file;
  std::optional<saving::saved_game> continued;
  std::optional<saving::results_log> log;
  std::vector<std::string> names;
};

// Everything that can fail before the terminal is touched; an exit status when it failed.
std::optional<int> prepare(const command_line& line, prepared& ready) {
  if (line.players) {
    saving::naming named = saving::parse_player_names(*line.players);
    if (!named.fault.empty()) {
      std::cerr << "hooves: --players: " << named.fault << '\n' << usage << '\n';
      return bad_arguments;
    }
    ready.names = std::move(named.names);
  }
  std::string fault;
  if (const auto folder = saving::save_folder(fault)) {
    ready.save_file = *folder / saving::save_file_name;
  }
  if (line.continued) {
    if (!ready.save_file) {
      std::cerr << "hooves: cannot continue: " << fault << '\n';
      return cannot_start;
    }
    const std::string file = ready.save_file->string();
    const auto bytes = saving::read_file(*ready.save_file, saving::largest_save, fault);
    if (!bytes) {
      std::cerr << "hooves: cannot continue from " << file << ": " << fault << '\n';
      return cannot_start;
    }
    saving::loading loaded = saving::decode_saved_game(*bytes);
    if (!loaded.game) {
      std::cerr << "hooves: cannot continue from " << file << ": the file " << loaded.fault << '\n';
      return cannot_start;
    }
    ready.continued = std::move(loaded.game);
    ready.names = ready.continued->names;
  }
  if (line.log_file) {
    ready.log = saving::results_log::open(*line.log_file, fault);
    if (!ready.log) {
      std::cerr << "hooves: cannot open the results log " << *line.log_file << ": " << fault
                << '\n';
      return cannot_start;
    }
  }
  return std::nullopt;
}

constexpr std::string_view continue_hint =
    "hooves: the game is saved; hooves --continue picks it up\n";

// Tells the keeper of the game's moments, and keeps the words for a game that a signal ends
// ready in the terminal's handler: the standings and, once the game is saved, the hint.
class program_listener final : public hooves::game_listener {
 public:
  program_listener(saving::game_keeper& keeper, const std::vector<std::string>& names)
      : keeper_(keeper), names_(names) {}

  void heard(hooves::game& g, const hooves::game_event& event) override {
    keeper_.heard(g, event);
    leave_last_words(g);
  }

  void leave_last_words(hooves::game& g) {
    hooves::terminal::set_last_words(saving::standings(g.records, names_, keeper_.kept()),
                                     keeper_.saved() ? continue_hint : "");
  }

 private:
  saving::game_keeper& keeper_;
  const std::vector<std::string>& names_;
};

int play(prepared& ready) {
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
  for (std::size_t i = 0; i < ready.names.size() && i < g.player_names.size(); ++i)
    g.player_names[i] = ready.names[i];
  saving::game_keeper keeper(ready.save_file, ready.continued.has_value(), std::move(ready.log));
  program_listener listener(keeper, ready.names);
  g.listener = &listener;
  if (ready.continued) {
    g.records = std::move(ready.continued->records);
    keeper.kept() = ready.continued->tally;
  }
  listener.leave_last_words(g);

  ending ended = ending::quit;
  std::string fault;
  try {
    if (ready.continued) {
      hooves::shell::continue_game(g);
    } else {
      hooves::shell::start_up(g);
    }
  } catch (const hooves::screen::input_closed&) {
    ended = ending::closed;
  } catch (const std::exception& stopped) {
    ended = ending::fault;
    fault = stopped.what();
  }
  g.listener = nullptr;
  hooves::terminal::set_last_words("", "");
  if (ended == ending::quit) {
    keeper.forget();
    session.finish();
  } else {
    session.close();
  }

  if (ended == ending::fault) std::cerr << "hooves: stopped: " << fault << '\n';
  if (!keeper.fault().empty())
    std::cerr << "hooves: the game was not saved: " << keeper.fault() << '\n';
  std::cout << saving::standings(g.records, ready.names, keeper.kept()) << std::flush;
  if (keeper.saved()) std::cerr << continue_hint;
  return ended == ending::fault ? stopped_by_fault : 0;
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
  prepared ready;
  if (const auto refused = prepare(line, ready)) return *refused;
  return play(ready);
}

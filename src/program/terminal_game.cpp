#include "program/terminal_game.h"

#include <unistd.h>

#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "command_line/help.h"
#include "command_line/help_places.h"
#include "game/game.h"
#include "platform/disk_file_reader.h"
#include "platform/platform_error.h"
#include "platform/text_screen.h"
#include "program/table_game.h"
#include "saving/game_keeper.h"
#include "saving/save_files.h"
#include "saving/save_loader.h"
#include "saving/save_notices.h"
#include "saving/standings.h"
#include "shell/play.h"
#include "terminal/line_width.h"
#include "terminal/restore.h"
#include "terminal/session.h"

namespace hooves::program {

namespace {

// How a game ended, for what is said after the terminal is restored.
enum class ending { quit, closed, fault };

constexpr std::string_view continue_hint =
    "hooves: the game is saved; hooves --continue picks it up\n";

// What the way out says of the save: saved only when the last save succeeded.
std::string save_words(const saving::game_keeper& keeper) {
  if (keeper.saved()) return std::string(continue_hint);
  if (!keeper.error().empty()) return "hooves: the game is not saved: " + keeper.error() + "\n";
  return "";
}

// What is said of the saves after the game: what is saved of this game unless it was quit, and
// where a save that was waiting when a new game began has gone.
std::string saves_after(const prepared_game& ready, const saving::game_keeper& keeper, bool quit,
                        bool set_aside) {
  std::string said = quit ? "" : save_words(keeper);
  if (ready.waiting_save) said += saving::after_new_game_notice(*ready.save_folder, set_aside);
  return said;
}

// Tells the keeper of the game's moments, and keeps the words for a game that a signal ends
// ready in the terminal's handler: the standings and what is said of the saves.
class program_listener final : public game_listener {
 public:
  program_listener(saving::game_keeper& keeper, const prepared_game& ready)
      : keeper_(keeper), ready_(ready) {}

  void on_event(game& g, const game_event& event) override {
    keeper_.on_event(g, event);
    leave_last_words(g.records, g.tally);
  }

  void leave_last_words(records::record_store& records, const tally& kept) {
    terminal::set_last_words(
        saving::standings(records, ready_.names, kept, terminal::line_width(STDOUT_FILENO)),
        saves_after(ready_, keeper_, false, keeper_.saved()));
  }

 private:
  saving::game_keeper& keeper_;
  const prepared_game& ready_;
};

}  // namespace

int play_on_terminal(prepared_game& ready) {
  std::optional<table_game> table;
  if (ready.hosting) table.emplace(*ready.hosting, ready.names, ready.seat_hold);
  // Said only where the screen can open; a game refused for want of a terminal says why alone.
  if (ready.waiting_save && ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO)) {
    std::cerr << saving::waiting_save_notice(*ready.save_folder);
  }
  platform::text_screen text;
  terminal::opening opening = terminal::session::open(text);
  if (!opening) {
    std::cerr << "hooves: cannot start: " << opening.error() << '\n';
    // A game that never started leaves no log behind it.
    ready.log.reset();
    if (ready.new_log) ::unlink(ready.new_log->c_str());
    return command_line::cannot_start;
  }
  terminal::session& session = **opening;
  if (table) {
    if (const result<done> opened = table->open(session, text); !opened) {
      session.close();
      std::cerr << "hooves: " << opened.error() << '\n';
      return command_line::cannot_start;
    }
  }
  platform::keyboard& keys = table ? table->keys() : session;
  platform::pacer& pace = table ? table->pace() : session;
  platform::disk_file_reader files(command_line::help_folders());
  game g{{.screen = text, .keys = keys, .random = ready.random, .files = files, .pace = pace}};
  if (table) table->seat(g);
  shell::name_players(g, ready.names);
  saving::game_keeper keeper =
      saving::keeper_for(*ready.slot, ready.continued, std::move(ready.log), ready.trouble);
  program_listener listener(keeper, ready);
  g.listener = &listener;
  keeper.show_trouble(g);
  // A signal before the first moment of the game ends it with the standings it started with.
  if (ready.continued) {
    listener.leave_last_words(ready.continued->records, ready.continued->tally);
  } else {
    listener.leave_last_words(g.records, g.tally);
  }

  ending ended = ending::quit;
  std::string fault;
  try {
    shell::play(g, std::move(ready.continued));
  } catch (const platform::input_closed&) {
    ended = ending::closed;
  } catch (const std::exception& stopped) {
    ended = ending::fault;
    fault = stopped.what();
  }
  g.listener = nullptr;
  if (table) table->close();
  terminal::set_last_words("", "");
  if (ended == ending::quit) {
    keeper.forget();
    session.finish();
  } else {
    session.close();
  }

  if (ended == ending::fault) std::cerr << "hooves: stopped: " << fault << '\n';
  if (!keeper.log_error().empty()) std::cerr << "hooves: " << keeper.log_error() << '\n';
  std::cout << saving::standings(g.records, ready.names, g.tally,
                                 terminal::line_width(STDOUT_FILENO))
            << std::flush;
  // The save a new game found waits still, unless the game's first save set it aside.
  const bool set_aside = ready.waiting_save && [&] {
    const auto now = ready.slot->read();
    return !now || *now != ready.waiting_save;
  }();
  std::cerr << saves_after(ready, keeper, ended == ending::quit, set_aside);
  return ended == ending::fault ? command_line::stopped_by_fault : 0;
}

}  // namespace hooves::program

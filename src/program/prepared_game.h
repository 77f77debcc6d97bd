#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "command_line/options.h"
#include "host/listen_address.h"
#include "platform/random.h"
#include "saving/results_log.h"
#include "saving/save_slot.h"
#include "saving/saved_game_json.h"

namespace hooves::program {

// What a game needs from outside before the terminal is touched.
struct prepared_game {
  // Where the game is kept: the save folder's slot, held locked, or one that says why the game
  // cannot be kept.
  std::unique_ptr<saving::save_slot> slot;
  // What keeps the game from being saved, found before it starts; none when nothing does.
  std::optional<saving::slot_fault> trouble;
  // The save folder, when the game has one it can use.
  std::optional<std::filesystem::path> save_folder;
  std::optional<saving::saved_game> continued;
  std::optional<saving::results_log> log;
  std::optional<std::filesystem::path> new_log;  // a log file this run made
  std::vector<std::string> names;
  // A continued game's random source draws on from where its save left it.
  platform::seeded_random random;
  std::optional<std::string> waiting_save;  // the save a new game found, as it was
  // Where the table listens, for a game played at a table.
  std::optional<host::listen_address> hosting;
  // How long a seat whose phone is away stays that phone's; the table's own when not given.
  std::optional<std::chrono::seconds> seat_hold;
};

// Reads the players' names, takes the save folder, reads the save to continue and opens the log
// to append to; when one fails it says so on stderr and gives the exit status.
std::optional<int> prepare(const command_line::reading& line, prepared_game& ready);

}  // namespace hooves::program

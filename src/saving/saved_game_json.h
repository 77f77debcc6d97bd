#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/tally.h"
#include "records/record_store.h"
#include "records/result.h"

namespace hooves::saving {

// The saved game's JSON: the records, the players' names and the tally, with a format version
// and a checksum. Bytes in, bytes out, no files: the terminal keeps them in a file, a browser
// can keep the same text in its storage.
inline constexpr int save_format_version = 3;
// A real save is a few kilobytes; anything far larger is not one.
inline constexpr std::size_t largest_save = 1 << 20;
// The format nests five deep (the file, the game, the records, a kind's list, a record); text
// nested deeper is refused before it is taken apart.
inline constexpr int deepest_nesting = 8;

// What decides the races to come: the random source's state, and whether Run Race had begun,
// so that a game picked up again runs that race again with the same result.
struct race_decider {
  std::string random_state;  // empty for a source that cannot be taken up again
  bool race_under_way = false;
  friend bool operator==(const race_decider&, const race_decider&) = default;
};

// What the save keeps of the results log of a game that logs: the mark of the game's lines,
// the next line's number, and the lines whose moments the save holds but which the log may
// not hold yet, for the game picked up from the save to write when the log has not.
struct log_account {
  std::string game;  // 16 hex digits; empty for a game that logs nothing
  std::int64_t next_line = 1;
  std::vector<std::string> owed;  // whole lines, each ending in its newline
  friend bool operator==(const log_account&, const log_account&) = default;
};

struct saved_game {
  records::record_store records;
  std::vector<std::string> names;  // code page 437, for players 1 upward
  hooves::tally tally;
  race_decider decider;
  std::string log_file{};   // the results log the game writes to, an absolute name; empty for none
  log_account log_lines{};  // kept with the log's name, and only with it
};

// The same game always gives the same bytes.
std::string encode_saved_game(const records::record_store& records,
                              std::span<const std::string> names, const hooves::tally& kept,
                              const race_decider& decider = {}, std::string_view log_file = {},
                              const log_account& log_lines = {});

// A game read back, or what is wrong with the bytes. Every field is checked, and the store's
// rules, before anything is handed out.
result<saved_game> decode_saved_game(std::string_view bytes);

// The checksum a save carries: of its "game" member as compact JSON text.
std::string checksum_of_text(std::string_view text);

}  // namespace hooves::saving

#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/record_store.h"
#include "saving/result.h"
#include "saving/tally.h"

namespace hooves::saving {

// The saved game's JSON: the records, the players' names and the tally, with a format version
// and a checksum. Bytes in, bytes out, no files: the terminal keeps them in a file, a browser
// can keep the same text in its storage.
inline constexpr int save_format_version = 1;
// A real save is a few kilobytes; anything far larger is not one.
inline constexpr std::size_t largest_save = 1 << 20;

struct saved_game {
  records::record_store records;
  std::vector<std::string> names;  // code page 437, for players 1 upward
  saving::tally tally;
};

// The same game always gives the same bytes.
std::string encode_saved_game(const records::record_store& records,
                              std::span<const std::string> names, const saving::tally& kept);

// A game read back, or what is wrong with the bytes. Every field is checked, and the store's
// rules, before anything is handed out.
result<saved_game> decode_saved_game(std::string_view bytes);

// The checksum a save carries: of its "game" member as compact JSON text.
std::string checksum_of_text(std::string_view text);

}  // namespace hooves::saving

#pragma once

#include <cstdint>
#include <string_view>

namespace hooves::records {

// Game integers are signed 16-bit and wrap; money is wider and never wraps.
using game_int = std::int16_t;
using player_number = game_int;  // 1 to 5
using post_number = game_int;    // 1 to 5, a horse's lane in the current field
using stable_number = game_int;  // 1 to 20, a row of the stable table
using entry_number = game_int;   // a post number, or a pair number such as 12 (lower post first)
using odds_value = game_int;     // N stands for N to 1
using speed_value = game_int;
using dollars = std::int64_t;

inline constexpr player_number player_count = 5;
inline constexpr post_number field_size = 5;

// The kinds of odds, and of the won bets they paid.
enum class odds_kind { win, place, show, quinella };
// What a horse's history counts: earlier outings, firsts, seconds and thirds.
enum class history_kind { run, w, p, s };
// The first three horses past the finish line.
enum class finish_mark { w, p, s };

constexpr std::string_view name_of(odds_kind kind) {
  switch (kind) {
    case odds_kind::win:
      return "win";
    case odds_kind::place:
      return "place";
    case odds_kind::show:
      return "show";
    case odds_kind::quinella:
      return "quinella";
  }
  return "";
}

constexpr std::string_view name_of(history_kind kind) {
  switch (kind) {
    case history_kind::run:
      return "run";
    case history_kind::w:
      return "w";
    case history_kind::p:
      return "p";
    case history_kind::s:
      return "s";
  }
  return "";
}

constexpr std::string_view name_of(finish_mark mark) {
  switch (mark) {
    case finish_mark::w:
      return "w";
    case finish_mark::p:
      return "p";
    case finish_mark::s:
      return "s";
  }
  return "";
}

constexpr history_kind history_kind_of(finish_mark mark) {
  switch (mark) {
    case finish_mark::w:
      return history_kind::w;
    case finish_mark::p:
      return history_kind::p;
    case finish_mark::s:
      return history_kind::s;
  }
  return history_kind::run;
}

}  // namespace hooves::records

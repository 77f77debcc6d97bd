#pragma once

#include <string>

#include "records/bet_kind.h"
#include "records/values.h"

namespace hooves::records {

// The sixteen kinds of record that hold the whole state of a game. Records compare field by
// field.

// An open bet for the next race; the amount is the betting unit when it was placed.
struct bet {
  player_number player = 0;
  bet_kind kind;
  dollars amount = 0;
  friend bool operator==(const bet&, const bet&) = default;
};

// A bet that won at the last settlement; the entry is a post, or a pair for quinella.
struct won_bet {
  player_number player = 0;
  odds_kind kind = odds_kind::win;
  entry_number entry = 0;
  friend bool operator==(const won_bet&, const won_bet&) = default;
};

struct winnings {
  player_number player = 0;
  dollars amount = 0;
  friend bool operator==(const winnings&, const winnings&) = default;
};

struct bookie {
  dollars amount = 0;
  friend bool operator==(const bookie&, const bookie&) = default;
};

struct max_bet {
  dollars amount = 0;
  friend bool operator==(const max_bet&, const max_bet&) = default;
};

struct current_player {
  player_number player = 0;
  friend bool operator==(const current_player&, const current_player&) = default;
};

struct player_bet_unit {
  player_number player = 0;
  dollars unit = 0;
  friend bool operator==(const player_bet_unit&, const player_bet_unit&) = default;
};

struct horse_id {
  post_number post = 0;
  stable_number stable = 0;
  friend bool operator==(const horse_id&, const horse_id&) = default;
};

struct horse_position {
  post_number post = 0;
  game_int column = 0;
  friend bool operator==(const horse_position&, const horse_position&) = default;
};

struct horse_result {
  post_number post = 0;
  finish_mark mark = finish_mark::w;
  friend bool operator==(const horse_result&, const horse_result&) = default;
};

struct horse_history {
  stable_number stable = 0;
  history_kind kind = history_kind::run;
  game_int count = 0;
  friend bool operator==(const horse_history&, const horse_history&) = default;
};

struct horse_odds {
  entry_number entry = 0;
  odds_kind kind = odds_kind::win;
  odds_value odds = 0;
  friend bool operator==(const horse_odds&, const horse_odds&) = default;
};

// A stable horse's published speed (old) and race speed (new).
struct horse_old_new_speed {
  stable_number stable = 0;
  speed_value old_speed = 0;
  speed_value new_speed = 0;
  friend bool operator==(const horse_old_new_speed&, const horse_old_new_speed&) = default;
};

struct menu_choice {
  std::string name;
  game_int index = 0;
  friend bool operator==(const menu_choice&, const menu_choice&) = default;
};

struct menu_window {
  game_int number = 0;
  friend bool operator==(const menu_window&, const menu_window&) = default;
};

// What a menu attribute colours: the items, the highlight bar, the frame, and the status and
// help texts.
enum class menu_role { normal, select, border, status, help };

struct menu_attr {
  menu_role role = menu_role::normal;
  game_int attribute = 0;
  friend bool operator==(const menu_attr&, const menu_attr&) = default;
};

}  // namespace hooves::records

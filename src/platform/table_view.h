#pragma once

#include <array>
#include <string>
#include <vector>

#include "records/bet_kind.h"
#include "records/values.h"

namespace hooves::platform {

// What the game shows a table's pages apart from its screen: the field with its odds, and each
// player's money and bets, as the game's records hold them when the view is taken.
struct open_bet {
  records::bet_kind kind;
  records::dollars stake = 0;
};

struct settled_bet {
  records::bet_kind kind;
  records::dollars stake = 0;
  records::dollars paid = 0;  // 0 for a bet that lost
};

struct player_view {
  std::string label;  // code page 437: the name, or "Player N"
  records::dollars balance = 0;
  records::dollars unit = 0;
  std::vector<open_bet> bets;
  // The player's bets settled by the last race run, until the next race starts.
  std::vector<settled_bet> results;
};

enum class horse_trend { up, none, down };

struct horse_view {
  records::post_number post = 0;
  std::string name;  // code page 437
  horse_trend trend = horse_trend::none;
  records::odds_value win = 0;
  records::odds_value place = 0;
  records::odds_value show = 0;
};

struct pair_view {
  records::entry_number pair = 0;
  records::odds_value odds = 0;
};

struct table_view {
  std::array<player_view, records::player_count> players;
  std::vector<horse_view> field;
  std::vector<pair_view> pairs;
};

// Where the game hands a new view, on its own thread.
class view_sink {
 public:
  virtual ~view_sink() = default;
  virtual void show_view(table_view now) = 0;
};

}  // namespace hooves::platform

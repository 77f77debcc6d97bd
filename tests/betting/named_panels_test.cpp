/*
 * Checks how players' names fit into the winnings panel, the bets view and the leaving message,
 * for names of one to eight characters. The named_game fixture prepares a screen and gives one
 * player a unit, a debt and a bet; the tests then run the betting screens on it and compare the
 * cells. When the scripted keys run out, show_bets and player_turn end with
 * platform::input_closed, and what they last drew is what gets checked. The last test needs no
 * game and calls named_winnings_line alone.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "betting/player_turn.h"
#include "betting/show_bets.h"
#include "betting/winnings_panel.h"
#include "platform/pc_keys.h"
#include "platform/platform_error.h"
#include "records/updates.h"
#include "support/fixtures.h"
#include "support/headless_game.h"
#include "support/screen_text.h"

namespace hooves::betting {
namespace {

using namespace platform::pc_keys;

// These are one, two and three digits wide, so the panel's last field is tried at each width.
constexpr std::array<records::dollars, 4> units = {2, 10, 20, 100};

// resize would also cut a text longer than the width, so callers pass texts that fit: the longest
// leaving message, for a name of eight, takes 36 of its 40 cells.
std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// Five different names of the same length, in code page 437 ("\x82" is an e with an acute).
std::array<std::string, 5> names_of_length(std::size_t length) {
  std::array<std::string, 5> names;
  for (std::size_t p = 0; p < names.size(); ++p) {
    // The first letter, A to E, is what makes the names differ; the rest is the same in all five.
    std::string name(1, static_cast<char>('A' + p));
    // One byte is one screen cell in this code page, so size() is also the width shown. At length
    // 8 the first name grows to A, \x82, o, p, \x82, r, s, \x82.
    while (name.size() < length)
      name += name.size() % 3 == 1 ? '\x82' : static_cast<char>('m' + name.size());
    names[p] = name;
  }
  return names;
}

// A game in which one player has a chosen unit, a balance of -1254 and a single q(45) bet, while
// the other four keep what a new player has.
struct named_game {
  testing::headless_game h;
  named_game(const std::array<std::string, 5>& names, records::player_number player,
             records::dollars unit) {
    testing::lay_out_screen(h.g);
    testing::place_example_field(h.g);
    for (std::size_t i = 0; i < names.size(); ++i)
      h.g.player_names[i] = names[i];
    records::set_bet_unit(h.records(), player, unit);
    // The bookie gains what the player owes, so the two amounts still add up to 0.
    records::add_to_winnings(h.records(), player, -1254);
    records::add_to_bookie(h.records(), 1254);
    // The bet is recorded directly and not through place_bet, which would take another stake and
    // move the balance away from -1254.
    h.records().add_record_first(records::bet{player, records::bet_kind::q(45), unit});
  }
  // Row 0 is the bookie's line, so row p belongs to player p.
  std::string panel_row(int row) { return testing::panel_row(h.screen(), 1, row); }
  std::string screen_row(int row) { return testing::cells_text(h.screen(), row, 0, 40); }
};

// Checks a player's line of the winnings panel when the players have names: the name whole,
// the balance, the unit last, and the panel's last column blank, so that nothing scrolled.
void expect_named_line(const std::string& row, const std::string& name, records::dollars balance,
                       records::dollars unit) {
  EXPECT_EQ(row.substr(0, name.size() + 1), name + " ") << row;
  // The space after the digits makes the match exact: a balance of 0 is not found in $08 or
  // $-1254.
  EXPECT_NE(row.find(" $" + std::to_string(balance) + " "), std::string::npos) << row;
  const std::string unit_text = "Unit: " + std::to_string(unit);
  // This is one past the last visible character. On a blank row npos + 1 wraps to 0, so the text
  // is empty and the next check fails without an exception.
  const std::size_t end = row.find_last_not_of(' ') + 1;
  EXPECT_EQ(row.substr(0, end).ends_with(" " + unit_text), true) << row;
  EXPECT_EQ(row.back(), ' ') << row;
}

// Checks the whole panel, the bookie's line on its own row at the top.
void expect_named_panel(named_game& n, const std::array<std::string, 5>& names,
                        records::player_number player, records::dollars unit) {
  EXPECT_EQ(n.panel_row(0), padded("Bookie: $1254", 28));
  for (records::player_number p = 1; p <= records::player_count; ++p) {
    // Names are indexed from 0 and players from 1. Players other than the chosen one show balance
    // 0 and unit 2.
    expect_named_line(n.panel_row(p), names[static_cast<std::size_t>(p - 1)],
                      p == player ? -1254 : 0, p == player ? unit : 2);
  }
}

// Eight lengths, four units and five players make 160 combinations, each tried in three views.
// Every view gets its own named_game, so nothing drawn by one can pass for the output of another.
TEST(NamedPanels, EveryNameLengthUnitAndPlayerInEveryPanelAndMessage) {
  for (std::size_t length = 1; length <= 8; ++length) {
    const auto names = names_of_length(length);
    for (const records::dollars unit : units) {
      for (records::player_number player = 1; player <= records::player_count; ++player) {
        SCOPED_TRACE("names of " + std::to_string(length) + ", unit " + std::to_string(unit) +
                     ", player " + std::to_string(player));
        const std::string& name = names[static_cast<std::size_t>(player - 1)];
        {
          named_game n(names, player, unit);
          show_winnings(n.h.g);
          expect_named_panel(n, names, player, unit);
        }
        {
          named_game n(names, player, unit);
          // No key is scripted, so the view is still on the screen when the exception arrives.
          EXPECT_THROW(show_bets(n.h.g, bet_view::amts), platform::input_closed);
          // Player 1's line is screen row 2. The left frame character counts among the 39 padded
          // cells, and the right one fills the fortieth.
          EXPECT_EQ(n.screen_row(player + 1),
                    padded("\xb3" + name + ": q(45)=$" + std::to_string(unit), 39) + "\xb3");
        }
        {
          named_game n(names, player, unit);
          // Four steps down bring the highlight to the line that Enter then chooses. No key is
          // left for the message that follows, so it is still showing when player_turn throws.
          for (int i = 0; i < 4; ++i)
            n.h.keys().press_extended(scan::down);
          n.h.keys().press(enter);  // Leave Track
          EXPECT_THROW(player_turn(n.h.g, player), platform::input_closed);
          expect_named_panel(n, names, player, unit);
          EXPECT_EQ(n.screen_row(15), padded(" " + name + " is leaving -- press Enter ", 40));
        }
      }
    }
  }
}

// Compares the panel cell by cell, frame included. Shorter names are filled up to eight
// characters, so the balances start in one column whatever the names are.
TEST(NamedPanels, PlayerFiveAtTheHundredDollarUnitWithNamesShownWhole) {
  named_game n({"Anna", "Bartholo", "Cy", "Dorothea", "Emmanuel"}, 5, 100);
  records::add_to_winnings(n.h.records(), 2, 88);
  show_winnings(n.h.g);
  EXPECT_EQ(testing::area_text(n.h.screen(), 0, 10, 8, 30),
            "┌──── Hooves and Fortune ────┐\n"
            "│Bookie: $1254               │\n"
            "│Anna     $0       Unit: 2   │\n"
            "│Bartholo $88      Unit: 2   │\n"
            "│Cy       $0       Unit: 2   │\n"
            "│Dorothea $0       Unit: 2   │\n"
            "│Emmanuel $-1254   Unit: 100 │\n"
            "└────────────────────────────┘\n");
}

// An empty name falls back to "Player 5", which is eight characters like the longest name, so the
// columns stay in place.
TEST(NamedPanels, PlayersWithoutANameReadPlayerAndTheirNumber) {
  named_game n({"Anna", "", "", "", ""}, 5, 100);
  for (int i = 0; i < 4; ++i)
    n.h.keys().press_extended(scan::down);
  n.h.keys().press(enter);
  EXPECT_THROW(player_turn(n.h.g, 5), platform::input_closed);
  EXPECT_EQ(n.panel_row(1), padded("Anna     $0       Unit: 2", 28));
  EXPECT_EQ(n.panel_row(5), padded("Player 5 $-1254   Unit: 100", 28));
  EXPECT_EQ(n.screen_row(15), padded(" Player 5 is leaving -- press Enter ", 40));
}

TEST(NamedWinningsLine, LongBalancesKeepTheLineInsideThePanel) {
  struct line_case {
    std::string name;
    records::dollars balance;
    records::dollars unit;
    std::string line;
  };
  // The line gives way in steps to stay within 27 characters. With 99999999 and unit 100 the full
  // form would take 28, so "Unit: " goes. With 123456789012345 even the bare unit would make 28,
  // so it goes too. With 1000000000000000000 the name and amount need 29, so the name loses two
  // letters; the minus sign costs it a third.
  const std::vector<line_case> cases = {
      {"Bo", 0, 2, "Bo       $0       Unit: 2"},
      {"Emmanuel", -999999, 100, "Emmanuel $-999999 Unit: 100"},
      {"Emmanuel", 99999999, 100, "Emmanuel $99999999 100"},
      {"Emmanuel", 12345678, 2, "Emmanuel $12345678 Unit: 2"},
      {"Emmanuel", -123456789012, 20, "Emmanuel $-123456789012 20"},
      {"Emmanuel", 12345678901234, 10, "Emmanuel $12345678901234 10"},
      {"Emmanuel", 123456789012345, 10, "Emmanuel $123456789012345"},
      {"Emmanuel", 1000000000000000000, 100, "Emmanu $1000000000000000000"},
      {"Emmanuel", -1000000000000000000, 100, "Emman $-1000000000000000000"},
  };
  for (const line_case& c : cases) {
    const std::string line = named_winnings_line(c.name, c.balance, c.unit);
    EXPECT_EQ(line, c.line) << c.balance;
    // The panel is 28 cells wide, and its last column has to stay blank.
    EXPECT_LE(line.size(), 27u) << c.line;
  }
}

}  // namespace
}  // namespace hooves::betting

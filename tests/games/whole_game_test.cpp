/*
 * Plays whole games from a script of key presses and compares the records and the screen with
 * results worked out here. play_three_races first queues the keys and checks; nothing is played
 * until shell::play_new_game reads them back. A check before each race copies bets, odds and money
 * into a before_race, and one after it settles those bets from the finishing order and compares.
 * The checks share that state by reference, so their order in the script decides when it is filled
 * and used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "betting/show_bets.h"
#include "game_harness.h"
#include "games/game_script.h"
#include "records/quinella.h"
#include "records/record_store.h"
#include "records/updates.h"
#include "shell/play.h"
#include "support/screen_text.h"

namespace hooves::testing {
namespace {

using records::bet;
using records::bet_kind;
using records::dollars;
using records::odds_kind;
using records::player_number;
using records::post_number;
using records::won_bet;

dollars bookie(game& g) {
  return g.records.first_record<records::bookie>()->amount;
}

// The bookie and the players together: what the house and the seats hold.
dollars money_at_the_track(game& g) {
  // Money only moves between the bookie and the seats, so this sum changes only when a leaving
  // player takes winnings or losses away.
  dollars total = bookie(g);
  for (player_number p = 1; p <= records::player_count; ++p)
    total += records::get_winnings(g.records, p);
  return total;
}

// Brings a text to the 28 columns of a panel row, since the rows are compared with their trailing
// blanks; a longer text would be cut.
std::string padded(std::string text) {
  text.resize(28, ' ');
  return text;
}

struct finish {
  post_number win = 0;
  post_number place = 0;
  post_number show = 0;
};

// What a bet was paid at, from the finishing order alone.
std::optional<odds_kind> won_as(const bet_kind& kind, const finish& f) {
  const auto n = kind.argument;
  switch (kind.alt) {
    case bet_kind::alternative::w:
      if (n == f.win) return odds_kind::win;
      break;
    case bet_kind::alternative::p:
      // A place bet on the winner is paid too, but at the place odds, not the win odds. The kind
      // returned here therefore follows the bet, not the horse's finish.
      if (n == f.win || n == f.place) return odds_kind::place;
      break;
    case bet_kind::alternative::s:
      if (n == f.win || n == f.place || n == f.show) return odds_kind::show;
      break;
    case bet_kind::alternative::q:
      if (n == records::pair_of(f.win, f.place)) return odds_kind::quinella;
      break;
    default:
      break;
  }
  return std::nullopt;
}

// The game as it stood when "Run Race" was picked.
struct before_race {
  // These are copies because the race empties the bets and the payouts must be worked out from the
  // odds the bets were placed at. Index 0 of winnings stays unused, so a player number is its own
  // index.
  std::list<bet> bets;
  std::list<records::horse_odds> odds;
  std::array<dollars, 6> winnings{};
  dollars bookie = 0;

  static before_race of(game& g) {
    // The member bookie hides the function of that name inside this struct, hence the fully
    // qualified call.
    before_race b{g.records.all<bet>(),
                  g.records.all<records::horse_odds>(),
                  {},
                  ::hooves::testing::bookie(g)};
    for (player_number p = 1; p <= records::player_count; ++p)
      b.winnings[static_cast<std::size_t>(p)] = records::get_winnings(g.records, p);
    return b;
  }
  records::odds_value odds_of(records::entry_number entry, odds_kind kind) const {
    for (const auto& o : odds) {
      if (o.entry == entry && o.kind == kind) return o.odds;
    }
    ADD_FAILURE() << "no odds for " << entry;
    return 0;
  }
  // What a $2 ticket pays on the tote board: 5:1 gives 2 * (5 + 1) = 12, while odds of zero show
  // as 0.
  dollars ticket(records::entry_number entry, odds_kind kind) const {
    const auto o = odds_of(entry, kind);
    return o == 0 ? 0 : 2 * (o + 1);
  }
};

// The bet grid row of a player as the records say it should read.
std::string grid_row(game& g, player_number p) {
  std::string row(28, ' ');
  const auto put = [&row](int column, std::string_view text) {
    row.replace(static_cast<std::size_t>(column), text.size(), text);
  };
  // The row is painted in layers, and a later layer overwrites an earlier one. Won quinellas take
  // two columns each from column 10; open ones then start at column 10 again and take three, such
  // as " 12".
  int column = 10;
  for (const won_bet& won : g.records.all<won_bet>()) {
    if (won.player == p && won.kind == odds_kind::quinella) {
      put(column, std::string{' ', static_cast<char>(betting::won_glyph)});
      column += 2;
    }
  }
  column = 10;
  for (const bet& open : g.records.all<bet>()) {
    if (open.player == p && open.kind.alt == bet_kind::alternative::q) {
      const std::string pair = " " + std::to_string(open.kind.argument);
      put(column, pair);
      column += static_cast<int>(pair.size());
    }
  }
  // Show, place, win is the painting order, so the win mark is the one left when a player has
  // several on one horse. Post n takes columns 2n - 1 and 2n: post 3 starts at column 5, under the
  // 3 of the heading.
  const std::pair<odds_kind, char> won_marks[] = {
      {odds_kind::show, 's'}, {odds_kind::place, 'p'}, {odds_kind::win, 'w'}};
  for (const auto& [kind, letter] : won_marks) {
    for (const won_bet& won : g.records.all<won_bet>()) {
      if (won.player == p && won.kind == kind && won.entry < 10)
        put(2 * won.entry - 1, std::string{letter, static_cast<char>(betting::won_glyph)});
    }
  }
  // Open bets are painted last and cover the marks of bets won in the race before.
  const std::pair<bet_kind::alternative, const char*> open_marks[] = {
      {bet_kind::alternative::s, "S "},
      {bet_kind::alternative::p, "P "},
      {bet_kind::alternative::w, "W "}};
  for (const auto& [alt, mark] : open_marks) {
    for (const bet& open : g.records.all<bet>()) {
      if (open.player == p && open.kind.alt == alt) put(2 * open.kind.argument - 1, mark);
    }
  }
  return row;
}

void expect_grid_shows_the_records(scripted_session& s) {
  EXPECT_EQ(panel_row(s.screen, 1, 0), padded(" 1 2 3 4 5 Quinellas"));
  for (player_number p = 1; p <= records::player_count; ++p) {
    SCOPED_TRACE(::testing::Message() << "grid row of player " << p);
    EXPECT_EQ(panel_row(s.screen, 1, p), grid_row(s.g, p));
  }
}

void expect_winnings_panel_shows_the_records(scripted_session& s) {
  EXPECT_EQ(panel_row(s.screen, 1, 0), padded("Bookie: $" + std::to_string(bookie(s.g))));
  for (player_number p = 1; p <= records::player_count; ++p) {
    std::string line = "$" + std::to_string(records::get_winnings(s.g.records, p));
    line.resize(10, ' ');
    line += "Betting Unit: " + std::to_string(records::get_bet_unit(s.g.records, p));
    EXPECT_EQ(panel_row(s.screen, 1, p), padded(line)) << "player " << p;
  }
}

// Every bet of the race settled by the finishing order and the odds it was placed at.
void expect_settled(scripted_session& s, const before_race& before) {
  game& g = s.g;
  const auto& results = g.records.all<records::horse_result>();
  // The results are read in finishing order below, so a wrong count must stop this function before
  // the iterator is followed.
  ASSERT_EQ(results.size(), 3u);
  auto result = results.begin();
  finish f;
  f.win = (result++)->post;
  f.place = (result++)->post;
  f.show = result->post;
  EXPECT_NE(f.win, f.place);
  EXPECT_NE(f.place, f.show);
  EXPECT_NE(f.win, f.show);

  // Built in the order of the bets before the race, because the comparison with the recorded won
  // bets is by order as well as content.
  std::list<won_bet> won;
  auto winnings = before.winnings;
  dollars house = before.bookie;
  for (const bet& b : before.bets) {
    const auto kind = won_as(b.kind, f);
    if (!kind) continue;
    won.push_back({b.player, *kind, b.kind.argument});
    // The stake comes back with the gain: $20 at 3:1 pays 20 * (3 + 1) = 80. A bet won at zero
    // odds still pays its own amount, although the tote board shows 0 for it.
    const dollars payout = b.amount * (before.odds_of(b.kind.argument, *kind) + 1);
    winnings[static_cast<std::size_t>(b.player)] += payout;
    house -= payout;
  }
  EXPECT_TRUE(g.records.all<bet>().empty());
  EXPECT_EQ(g.records.all<won_bet>(), won);
  EXPECT_EQ(bookie(g), house);
  for (player_number p = 1; p <= records::player_count; ++p)
    EXPECT_EQ(records::get_winnings(g.records, p), winnings[static_cast<std::size_t>(p)])
        << "player " << p;

  // The tote board is still in the track panel (screen rows 9 to 13).
  std::string first = "  #" + std::to_string(f.win);
  // Each resize fills with blanks up to the column where the next payoff starts: 8 for win, 14 for
  // place and 20 for show.
  first.resize(8, ' ');
  first += std::to_string(before.ticket(f.win, odds_kind::win));
  first.resize(14, ' ');
  first += std::to_string(before.ticket(f.win, odds_kind::place));
  first.resize(20, ' ');
  first += std::to_string(before.ticket(f.win, odds_kind::show));
  EXPECT_EQ(panel_row(s.screen, 9, 1), padded(first));
  const auto pair = records::pair_of(f.win, f.place);
  EXPECT_EQ(panel_row(s.screen, 9, 4),
            padded(" Quinella " + std::to_string(pair) + " pays " +
                   std::to_string(before.ticket(static_cast<records::entry_number>(pair),
                                                odds_kind::quinella))));
}

// Several players bet every kind, change units and leave over three races; after each race the
// money adds up, and every view shows what the records hold.
void play_three_races(std::uint64_t seed) {
  scripted_session s(seed);
  // Every state the program would save comes back the same from its save.
  fuzzing::round_trip_keeper saves;
  s.g.listener = &saves;
  game_script play(s.keys);
  dollars taken_away = 0;
  before_race before;
  int races = 0;

  // Every turn ends with the grid of the bets so far.
  const auto grid_after_turn = [&] { play.check([&s] { expect_grid_shows_the_records(s); }); };
  const auto end_turn = [&] {
    play.end_turn();
    grid_after_turn();
  };
  const auto leave = [&](player_number p) {
    // Queued ahead of the keys for leaving, so that the winnings are read while the seat still
    // holds them. A player who is behind makes taken_away smaller.
    play.check([&s, &taken_away, p] { taken_away += records::get_winnings(s.g.records, p); });
    play.leave();
    grid_after_turn();
  };
  const auto race = [&] {
    // The expected bets are captured by value while the script is being written, since run_race
    // clears the script's list long before this check runs.
    play.check([&s, &before, expected = play.expected_bets()] {
      EXPECT_EQ(s.g.records.all<bet>(), expected);
      before = before_race::of(s.g);
    });
    play.run_race();
    // Runs when the game next asks for a key after the race, while the tote board is still on the
    // screen.
    play.check([&] {
      SCOPED_TRACE(::testing::Message() << "after race " << ++races);
      expect_settled(s, before);
      expect_grid_shows_the_records(s);
      // The sum starts at zero, so after each race it must be exactly what leaving players took,
      // with the sign turned: if they took $10, the track holds -10.
      EXPECT_EQ(money_at_the_track(s.g), -taken_away);
    });
  };
  const auto winnings = [&] {
    play.main_command(10);
    play.check([&s] { expect_winnings_panel_shows_the_records(s); });
  };

  play.welcome();

  play.start_turn(1);
  play.win(1);
  play.place(2);
  play.show(3);
  play.quinella(1, 12);
  // The same bet a second time: the script expects no second record, so the game must ignore it.
  play.win(1);
  end_turn();
  play.start_turn(2);
  play.unit(2);
  play.win(3);
  play.show(3);
  play.quinella(5, 23);
  end_turn();
  play.start_turn(3);
  play.unit(3);
  play.place(5);
  play.quinella(10, 45);
  end_turn();
  play.start_turn(4);
  play.show(4);
  play.show(5);
  play.win(2);
  end_turn();
  play.start_turn(5);
  play.win(4);
  // Player 5 leaves with a bet still open. The script keeps that bet in its expected list, so it
  // must still run in the race.
  leave(5);
  race();

  play.start_turn(1);
  play.win(2);
  play.quinella(3, 14);
  play.place(4);
  end_turn();
  play.start_turn(2);
  // Three bets on one horse, placed so that the grid has to show only the win mark for post 1.
  play.show(1);
  play.place(1);
  play.win(1);
  end_turn();
  play.start_turn(3);
  // Units last from race to race, so this takes player 3 from $100 back to $2, while player 2
  // still bets $20.
  play.unit(0);
  play.place(3);
  end_turn();
  play.start_turn(5);
  play.quinella(8, 34);
  play.show(2);
  end_turn();
  winnings();
  race();
  winnings();

  play.start_turn(4);
  play.unit(1);
  play.win(5);
  play.place(5);
  play.show(5);
  play.quinella(4, 15);
  end_turn();
  play.start_turn(2);
  leave(2);
  play.start_turn(1);
  play.quinella(2, 13);
  end_turn();
  race();
  winnings();
  play.quit();

  // The game is played here, and the checks queued above run inside this call.
  shell::play_new_game(s.g);
  EXPECT_EQ(saves.broken(), "");
  EXPECT_GT(saves.round_trips(), 20);
  EXPECT_EQ(s.g.tally.races, 3);
  // Counted by the checks themselves, so this shows that the check after each race really ran.
  EXPECT_EQ(races, 3);
  // Keys left over would mean that the game ended before the script did.
  EXPECT_EQ(s.keys.left(), 0u);
  EXPECT_TRUE(s.screen.open_windows().empty());
  EXPECT_TRUE(s.g.records.all<records::menu_window>().empty());
  EXPECT_EQ(platform::screen_text(s.screen).find_first_not_of(" \n"), std::string::npos);
}

TEST(WholeGame, ThreeRacesWithEveryKindOfBetAddUp) {
  for (const std::uint64_t seed : {1u, 2u, 3u, 77u, 20261222u}) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    play_three_races(seed);
  }
}

}  // namespace
}  // namespace hooves::testing

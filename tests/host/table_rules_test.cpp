/*
 * Checks the table's rules one by one, with no server, socket or keyboard. Between them the tests
 * cover the steps of a phone's move: read_message turns text into a move, gate_move judges it by
 * seat and phase, apply_move changes the records or refuses, and answer_text words the outcome.
 * The rest covers who gets which seat, when the countdown runs, what a phone and a shared screen
 * are told, and the QR code. Many tests walk a list of cases, and the text after a check names the
 * rule it stands for.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <set>
#include <variant>

#include "betting/table_moves.h"
#include "host/join_code.h"
#include "host/messages.h"
#include "host/qr_code.h"
#include "host/seats.h"
#include "host/table.h"
#include "host/turn_rules.h"
#include "platform/move_inbox.h"
#include "records/game_rules.h"
#include "records/record_store.h"
#include "records/updates.h"
#include "support/fixtures.h"
#include "support/headless_game.h"

namespace hooves::host {
namespace {

using platform::move_refusal;
using platform::table_move;

TEST(JoinCode, IsFourCapitalsAndTokensAre32HexDigits) {
  // A set drops duplicates, so its size at the end shows whether any token came twice.
  std::set<std::string> tokens;
  for (int i = 0; i < 50; ++i) {
    const std::string code = new_join_code();
    ASSERT_EQ(code.size(), 4u);
    for (char c : code)
      EXPECT_TRUE(c >= 'A' && c <= 'Z') << code;
    const std::string token = new_seat_token();
    ASSERT_EQ(token.size(), 32u);
    // Lower case matters: read_message refuses a token with capital letters.
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos) << token;
    tokens.insert(token);
  }
  EXPECT_EQ(tokens.size(), 50u) << "128 random bits never repeat";
}

TEST(Seating, TakesANamedSeatThenTheFirstWithoutAName) {
  // One name for each seat in order. Seat 2 has a player's name but no phone yet, the other four
  // have neither.
  seating seats({"", "Bo", "", "", ""});
  EXPECT_EQ(seats.join("bo").number, 2) << "a player's own name finds the player's seat";
  EXPECT_EQ(seats.join("Anna").number, 1);
  // Names are compared without regard to case, so this is Anna's own seat, and her phone still has
  // it.
  EXPECT_EQ(seats.join("ANNA").refusal, refusal::name_taken);
  // Seat 2 is passed over because it is taken, so the next seat without a name is 3.
  EXPECT_EQ(seats.join("Cy").number, 3);
  EXPECT_EQ(seats.join("Dee").number, 4);
  EXPECT_EQ(seats.join("Eve").number, 5);
  EXPECT_EQ(seats.join("Fay").refusal, refusal::table_full);
  // The seat takes on the spelling given when joining, in place of the "Bo" it started with.
  EXPECT_EQ(seats.label(2), "bo");
}

TEST(Seating, GivesASeatBackOnlyToItsTokenOnceItsPhoneHasGone) {
  seating seats({});
  const seat_claim anna = seats.join("Anna");
  // A token does not push out a phone that is still there; the seat must be left first.
  EXPECT_EQ(seats.rejoin(anna.token).refusal, refusal::seat_held);
  seats.leave(anna.number);
  EXPECT_EQ(seats.rejoin(std::string(32, '0')).refusal, refusal::no_such_token);
  EXPECT_EQ(seats.join("Bo").number, 2) << "a seat waiting for its token is not free";
  // Leaving does not use up the token: the one handed out at the join still opens the seat.
  const seat_claim back = seats.rejoin(anna.token);
  EXPECT_EQ(back.number, 1);
  EXPECT_EQ(back.refusal, refusal::none);
}

TEST(Seating, IsAllReadyOnlyWhenEverySeatedPlayerIsHereAndReady) {
  seating seats({});
  // An empty table has nobody who is not Ready, yet it must not count as all ready, or a race
  // could start with no players.
  EXPECT_FALSE(seats.all_ready()) << "nobody seated";
  seats.join("Anna");
  seats.join("Bo");
  seats.set_ready(1, true);
  EXPECT_FALSE(seats.all_ready());
  seats.set_ready(2, true);
  EXPECT_TRUE(seats.all_ready());
  // Seat 2 was Ready when its phone went, so being away has to count by itself.
  seats.leave(2);
  EXPECT_FALSE(seats.all_ready()) << "a seat whose phone is away is not Ready";
  seats.clear_ready();
  EXPECT_FALSE(seats.all_ready());
}

TEST(Seating, HoldsAnAwaySeatForItsPhoneThenForWhoeverGivesItsName) {
  seating seats({"", "", "", "", ""});
  // Times are handed in instead of read from the clock, so the test does not have to wait. With a
  // hold of 120 seconds, 119 seconds away keeps the seat and exactly 120 frees it.
  const auto start = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
  const auto hold = std::chrono::seconds(120);
  const seat_claim anna = seats.join("Anna");
  seats.leave(anna.number, start);
  seats.free_seats_away(start + hold - std::chrono::seconds(1), hold);
  EXPECT_EQ(seats.join("anna").refusal, refusal::name_taken) << "held for its phone";
  seats.free_seats_away(start + hold, hold);
  EXPECT_FALSE(seats.at(1).taken()) << "free once away long enough";
  EXPECT_EQ(seats.label(1), "Anna") << "the seat keeps its player's name";
  // Seat 1 is free but still has a name, so a stranger gets the first seat without one.
  EXPECT_EQ(seats.join("Zed").number, 2) << "a stranger does not take Anna's seat";
  EXPECT_EQ(seats.join("Anna").number, 1) << "whoever gives the name takes it";
}

TEST(Table, ALockedTableTakesOnlyTheNamesItHas) {
  platform::move_inbox moves;
  table t("ABCD", {"", "Bo", "", "", ""}, moves);
  t.join("Anna");
  t.toggle_lock();
  EXPECT_TRUE(nlohmann::json::parse(t.status_text(0)).at("locked"));
  // Seats 3 to 5 are free, so it is the lock that turns Cy away and not a full table.
  EXPECT_EQ(t.join("Cy").refusal, refusal::table_locked);
  EXPECT_EQ(t.join("bo").number, 2) << "a name the table has still finds its seat";
  // The same call locks and unlocks, so a second one opens the table again.
  t.toggle_lock();
  EXPECT_EQ(t.join("Cy").number, 3);
}

TEST(Table, HoldsAnAwaySeatAsLongAsTheHostSays) {
  platform::move_inbox moves;
  table held("ABCD", {}, moves);
  held.leave(held.join("Anna").number);
  EXPECT_EQ(held.join("Anna").refusal, refusal::name_taken) << "two minutes by default";
  table at_once("ABCD", {}, moves);
  // With no hold at all, a seat is free from the moment it is left. The test does not call
  // free_seats_away, so the table has to see to the expired hold itself by the time join looks for
  // a seat.
  at_once.hold_seats_for(std::chrono::seconds(0));
  const seat_claim anna = at_once.join("Anna");
  at_once.leave(anna.number);
  EXPECT_EQ(at_once.join("Anna").number, anna.number);
}

TEST(Table, CountsDownOnlyWhileTheMainMenuWaitsWithEveryoneReady) {
  platform::move_inbox moves;
  // A whole minute, so that the countdown cannot run out while the test is still looking at it.
  table t("ABCD", {}, moves, std::chrono::minutes(1));
  const auto counting = [&t] {
    // A value above 0 means that the countdown is running.
    return nlohmann::json::parse(t.status_text(0)).at("countdown").get<std::int64_t>() > 0;
  };
  const seat_claim anna = t.join("Anna");
  t.join("Bo");
  t.set_ready(1, true);
  t.set_ready(2, true);
  EXPECT_FALSE(counting()) << "not before the main menu";
  // Both were Ready before the menu came. Entering it starts the countdown without anyone pressing
  // Ready again.
  t.entered(phase::main_menu, 0);
  EXPECT_TRUE(counting());
  t.set_ready(2, false);
  EXPECT_FALSE(counting()) << "Ready taken back";
  t.set_ready(2, true);
  EXPECT_TRUE(counting());
  // Cy joins without being Ready, which is enough to stop a countdown already running.
  const seat_claim cy = t.join("Cy");
  EXPECT_FALSE(counting()) << "a new player";
  t.set_ready(cy.number, true);
  EXPECT_TRUE(counting());
  t.leave(anna.number);
  EXPECT_FALSE(counting()) << "a player away";
  t.rejoin(anna.token);
  t.set_ready(anna.number, true);
  EXPECT_TRUE(counting());
  // All three are still seated and were set Ready, so here the phase alone stops it.
  t.entered(phase::turn, 2);
  EXPECT_FALSE(counting()) << "a keyboard turn";
}

TEST(TurnRules, LetAMoveThroughForItsOwnSeatWhereBetsArePlaced) {
  // seat is the one the phone sits in, named the one its move claims to be for. They have to agree
  // before a move can pass.
  struct gate_case {
    const char* name;
    moment at;
    int seat;
    int named;
    move_refusal refusal;
  };
  // A keyboard turn blocks one seat only: with player 2 at the keyboard, seat 1 passes and seat 2
  // has to wait. A race or a view blocks a move even from its own seat.
  const std::vector<gate_case> cases = {
      {"the main menu", {phase::main_menu, 0}, 1, 1, move_refusal::none},
      {"another seat's move", {phase::main_menu, 0}, 1, 2, move_refusal::not_your_seat},
      {"a seat beyond the table", {phase::main_menu, 0}, 1, 6, move_refusal::not_your_seat},
      {"Bo's keyboard turn, Anna", {phase::turn, 2}, 1, 1, move_refusal::none},
      {"Bo's keyboard turn, Bo", {phase::turn, 2}, 2, 2, move_refusal::wait_keyboard_turn},
      {"a race", {phase::race, 0}, 1, 1, move_refusal::race_running},
      {"a view", {phase::elsewhere, 0}, 1, 1, move_refusal::not_now},
  };
  for (const gate_case& c : cases) {
    EXPECT_EQ(gate_move(c.at, c.seat, c.named), c.refusal) << c.name;
  }
}

// A headless game with a field, its odds and the opening lay-out, as the main menu finds it.
struct field_game {
  // A bet is staked at the player's unit, so each of the five is given one before any move is
  // tried.
  field_game() {
    testing::lay_out_screen(game.g);
    testing::place_example_field(game.g);
    for (records::player_number p = 1; p <= 5; ++p)
      records::set_bet_unit(game.g.records, p, records::default_bet_unit);
  }
  testing::headless_game game;
};

// The last field is the unit. It stays 0 in a bet, whose stake comes from the records.
table_move bet_move(records::player_number player, records::bet_kind kind) {
  return {table_move::kind::bet, player, kind, 0};
}
table_move unit_move(records::player_number player, records::dollars unit) {
  return {table_move::kind::unit, player, {}, unit};
}

TEST(TableMoves, ABadMoveIsAnsweredAndChangesNothing) {
  using records::bet_kind;
  struct move_case {
    const char* name;
    table_move move;
    move_refusal refusal;
  };
  // The field has posts 1 to 5, and a pair is written as two digits: 11 pairs post 1 with itself
  // and 16 pairs it with a sixth horse, so both name no entry.
  const std::vector<move_case> cases = {
      {"Win #3 held already", bet_move(1, bet_kind::w(3)), move_refusal::held},
      {"a post without a horse", bet_move(1, bet_kind::w(6)), move_refusal::no_such_entry},
      {"post 0", bet_move(1, bet_kind::s(0)), move_refusal::no_such_entry},
      {"a pair of one post", bet_move(1, bet_kind::q(11)), move_refusal::no_such_entry},
      {"a pair beyond the field", bet_move(1, bet_kind::q(16)), move_refusal::no_such_entry},
      {"no bet at all", bet_move(1, bet_kind::no_bet()), move_refusal::no_such_entry},
      {"a unit not on offer", unit_move(1, 5), move_refusal::bad_unit},
      {"a unit of nothing", unit_move(1, 0), move_refusal::bad_unit},
      {"player 0", bet_move(0, bet_kind::w(1)), move_refusal::not_your_seat},
      {"player 6", unit_move(6, 10), move_refusal::not_your_seat},
  };
  for (const move_case& c : cases) {
    // A new game for each case, so that one case cannot spoil the next.
    field_game at;
    // This bet makes the first case a repeat, and it gives the others something in the records
    // that a bad move could damage.
    ASSERT_EQ(betting::apply_move(at.game.g, bet_move(1, bet_kind::w(3))), move_refusal::none);
    // Copies taken after the good bet. A refused move must leave both the records and the running
    // tally equal to them.
    const records::record_store before = at.game.g.records;
    const auto stakes = at.game.g.tally;
    EXPECT_EQ(betting::apply_move(at.game.g, c.move), c.refusal) << c.name;
    EXPECT_TRUE(at.game.g.records == before) << c.name;
    EXPECT_TRUE(at.game.g.tally == stakes) << c.name;
  }
}

TEST(TableMoves, BetAtTheUnitAsTheMenusDo) {
  using records::bet_kind;
  field_game at;
  game& g = at.game.g;
  ASSERT_EQ(betting::apply_move(g, unit_move(2, 20)), move_refusal::none);
  EXPECT_EQ(records::get_bet_unit(g.records, 2), 20);
  ASSERT_EQ(betting::apply_move(g, bet_move(2, bet_kind::w(1))), move_refusal::none);
  ASSERT_EQ(betting::apply_move(g, bet_move(2, bet_kind::w(2))), move_refusal::none)
      << "Win #1 and Win #2 are two bets";
  ASSERT_EQ(betting::apply_move(g, bet_move(2, bet_kind::q(35))), move_refusal::none);
  // Three bets at the unit of 20, from a balance of 0. The bookie's amount below is the same 60
  // seen from the other side.
  EXPECT_EQ(records::get_winnings(g.records, 2), -60) << "the balance goes below zero";
  EXPECT_EQ(g.records.first_record<records::bookie>()->amount, 60);
  const platform::table_view view = betting::table_view_of(g);
  // Players are counted from 0 in the view, so index 1 is player 2.
  const platform::player_view& bo = view.players.at(1);
  ASSERT_EQ(bo.bets.size(), 3u);
  EXPECT_EQ(bo.bets.at(0).kind, bet_kind::w(1)) << "in the order placed";
  EXPECT_EQ(bo.bets.at(2).stake, 20);
  ASSERT_EQ(view.field.size(), 5u);
  EXPECT_EQ(view.field.at(2).name, "Jitter Bug");
  EXPECT_EQ(view.field.at(0).win, 5);
  EXPECT_EQ(view.field.at(0).place, 4);
  // Five horses make 5 * 4 / 2 = 10 pairs, starting with posts 1 and 2.
  ASSERT_EQ(view.pairs.size(), 10u);
  EXPECT_EQ(view.pairs.at(0).pair, 12);
  EXPECT_EQ(view.pairs.at(0).odds, 12);

  // Added by hand, as no race is run here. The bet placed next is on the same post, 4, but of
  // another kind, and still removes the mark.
  g.records.add_record(records::won_bet{2, records::odds_kind::win, 4});
  ASSERT_EQ(betting::apply_move(g, bet_move(2, bet_kind::s(4))), move_refusal::none);
  EXPECT_FALSE(g.records.exists<records::won_bet>()) << "a new bet wipes the post's won mark";

  // Four bets at 20 had brought the balance to -80. Leaving sets it to 0 and the unit back to the
  // default, but the four bets stay in the race.
  ASSERT_EQ(betting::apply_move(g, {table_move::kind::leave_track, 2, {}, 0}), move_refusal::none);
  EXPECT_EQ(records::get_winnings(g.records, 2), 0);
  EXPECT_EQ(records::get_bet_unit(g.records, 2), records::default_bet_unit);
  EXPECT_EQ(betting::table_view_of(g).players.at(1).bets.size(), 4u) << "the bets still run";
}

TEST(Messages, AreReadExactlyOrNotAtAll) {
  struct message_case {
    const char* text;
    bool good;
  };
  // A message must have the fields of its type, each of the right kind, and no others. Numbers
  // have to be whole and in range, so a post of 256, -1 or 2.5 is refused here. A post or kind
  // that is well formed but means nothing is left to the game.
  const std::vector<message_case> cases = {
      {R"({"type":"join","code":"ABCD","name":"Anna"})", true},
      {R"({"type":"join","code":"abcd","name":"Anna"})", false},
      {R"({"type":"join","code":"ABCDE","name":"Anna"})", false},
      {R"({"type":"join","code":"ABCD"})", false},
      {R"({"type":"join","code":"ABCD","name":"Anna","seat":1})", false},
      {R"({"type":"join","code":"ABCD","name":7})", false},
      {R"({"type":"rejoin","token":"0123456789abcdef0123456789abcdef"})", true},
      {R"({"type":"rejoin","token":"0123456789ABCDEF0123456789abcdef"})", false},
      {R"({"type":"watch","code":"QRST"})", true},
      {R"({"type":"bet","id":1,"seat":2,"kind":"w","post":3})", true},
      {R"({"type":"bet","id":1,"seat":2,"kind":"q","pair":13})", true},
      {R"({"type":"bet","id":1,"seat":2,"kind":"x","post":3})", true},  // refused by the game
      {R"({"type":"bet","id":1,"seat":2,"kind":"ww","post":3})", false},
      {R"({"type":"bet","id":1,"seat":2,"kind":"w"})", false},
      {R"({"type":"bet","id":1,"seat":2,"kind":"w","post":3,"pair":13})", false},
      {R"({"type":"bet","id":1,"seat":2,"kind":"w","post":256})", false},
      {R"({"type":"bet","id":1,"seat":2,"kind":"w","post":-1})", false},
      {R"({"type":"bet","id":1,"seat":2,"kind":"w","post":2.5})", false},
      {R"({"type":"bet","seat":2,"kind":"w","post":3})", false},
      {R"({"type":"unit","id":7,"seat":1,"unit":10})", true},
      {R"({"type":"unit","id":7,"seat":1,"unit":"10"})", false},
      {R"({"type":"unit","id":7,"seat":1,"unit":1e12})", false},
      {R"({"type":"leave","id":8,"seat":1})", true},
      {R"({"type":"leave","id":8})", false},
      {R"({"type":"continue"})", true},
      {R"({"type":"give_up"})", true},
      {R"({"type":"give_up","seat":1})", false},
      {R"({"type":"continue","now":true})", false},
      {R"({"type":"ready","ready":true})", true},
      {R"({"type":"ready","ready":1})", false},
      {R"({"type":"key","code":13})", false},
      {R"({"type":"run"})", false},
      {R"(["bet"])", false},
      {R"({"type":"leave")", false},
      {"", false},
  };
  for (const message_case& c : cases) {
    EXPECT_EQ(read_message(c.text).has_value(), c.good) << c.text;
  }
  const auto pair = read_message(R"({"type":"bet","id":9,"seat":4,"kind":"q","pair":35})");
  ASSERT_TRUE(pair);
  const auto& move = std::get<move_message>(*pair);
  EXPECT_EQ(move.id, 9u);
  EXPECT_EQ(move.move.player, 4);
  EXPECT_EQ(move.move.bet, records::bet_kind::q(35));
  // Well formed, so it is read, but the entry is under the wrong field for its kind. It becomes no
  // bet, which apply_move then refuses as no_such_entry.
  const auto crossed = read_message(R"({"type":"bet","id":9,"seat":4,"kind":"q","post":3})");
  ASSERT_TRUE(crossed);
  EXPECT_EQ(std::get<move_message>(*crossed).move.bet, records::bet_kind::no_bet())
      << "a quinella on a post names no entry";
  EXPECT_FALSE(read_message(R"({"type":"leave","id":1,"seat":1,"pad":")" +
                            std::string(longest_message, 'x') + "\"}"));
}

TEST(Messages, AnswerEveryRefusalWithItsCode) {
  const auto placed = nlohmann::json::parse(answer_text(4, move_refusal::none));
  EXPECT_EQ(placed.at("ok"), true);
  // A page can tell success by "ok" alone; a code is there only to say why a move was refused.
  EXPECT_FALSE(placed.contains("code"));
  const auto held = nlohmann::json::parse(answer_text(5, move_refusal::held));
  EXPECT_EQ(held.at("id"), 5);
  EXPECT_EQ(held.at("ok"), false);
  EXPECT_EQ(held.at("code"), "held");
}

TEST(Messages, TurnEachAwayWithItsCode) {
  struct turned_away {
    refusal why;
    const char* code;
  };
  const std::vector<turned_away> cases = {
      {refusal::too_many_tries, "too_many_tries"}, {refusal::codes_paused, "codes_paused"},
      {refusal::wrong_code, "wrong_code"},         {refusal::screens_full, "screens_full"},
      {refusal::table_full, "table_full"},         {refusal::table_locked, "table_locked"},
      {refusal::name_taken, "name_taken"},         {refusal::seat_held, "seat_held"},
      {refusal::no_such_token, "no_such_token"},   {refusal::seat_freed, "seat_freed"},
  };
  for (const turned_away& c : cases) {
    const auto text = nlohmann::json::parse(refused_text(c.why));
    // Compares the whole object, so a further field in the message would fail the test as well as
    // a wrong code.
    EXPECT_EQ(text, (nlohmann::json{{"type", "refused"}, {"code", c.code}})) << c.code;
  }
}

TEST(Messages, ShowNamesInUtf8AndEachPhoneItsOwnSeat) {
  // The escape ends at the m, which is not a hex digit, so the name is one byte for the é followed
  // by "mile". JSON text is UTF-8, so the byte must be converted on its way out.
  seating seats({"\x82mile", "", "", "", ""});  // code page 437's é
  platform::table_view view;
  view.players.at(0).balance = -14;
  view.players.at(0).bets.push_back({records::bet_kind::w(2), 2});
  view.players.at(1).balance = 30;
  const moment at{phase::turn, 1};
  // The number after the braces is the seat the text is for. Seat 1 gets its own bets and balance
  // under "you"; 0, used further down, stands for a shared screen, which has no seat.
  const auto phone = nlohmann::json::parse(table_text({seats, at, view}, 1, nullptr));
  EXPECT_EQ(phone.at("seats").at(0).at("name"), "\u00e9mile");
  EXPECT_EQ(phone.at("phase"), "turn");
  EXPECT_EQ(phone.at("you").at("balance"), -14);
  EXPECT_EQ(phone.at("you").at("bets").at(0).at("kind"), "w");
  // Other players' balances are no secret: seat 1's phone sees seat 2's in the list of seats.
  EXPECT_EQ(phone.at("seats").at(1).at("balance"), 30);
  EXPECT_FALSE(phone.contains("code")) << "only the shared screen is told the code";
  const std::string code = "QRST";
  const auto screen = nlohmann::json::parse(table_text({seats, at, view}, 0, &code));
  EXPECT_FALSE(screen.contains("you"));
  EXPECT_EQ(screen.at("code"), "QRST");
}

TEST(QrCode, DrawsTheAddressWithItsQuietZone) {
  const auto code = qr_code_of("http://192.168.1.20:8040/");
  ASSERT_TRUE(code);
  // A version has 17 + 4 * version modules a side, so version 2 has 25.
  EXPECT_EQ(code->size, 25) << "version 2";
  // The three finder patterns' corners are dark.
  EXPECT_TRUE(code->at(0, 0));
  // Only three corners are checked, because the bottom right one of a QR code has no finder
  // pattern.
  EXPECT_TRUE(code->at(0, code->size - 1));
  EXPECT_TRUE(code->at(code->size - 1, 0));
  const auto lines = qr_lines(*code);
  // 25 modules and a quiet zone of 2 on each side make 29 rows. Two rows to a line need 15 lines,
  // the last of them only half used.
  EXPECT_EQ(lines.size(), 15u) << "29 module rows, two a line";
  std::string light;
  for (int i = 0; i < 29; ++i)
    light += "\u2588";
  // Light modules are drawn as full blocks and dark ones left blank. The first line is two rows of
  // quiet zone, so it is 29 blocks across.
  EXPECT_EQ(lines.front(), light) << "the quiet zone is light";
  // The second line holds module rows 0 and 1: two light columns, then the finder's dark edge.
  EXPECT_EQ(lines[1].substr(0, 7), "\u2588\u2588 ");
  EXPECT_NE(qr_svg(*code).find("<svg"), std::string::npos);
}

}  // namespace
}  // namespace hooves::host

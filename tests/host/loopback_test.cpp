/*
 * Plays whole games against a real server on the loopback address: five WebSocket clients join,
 * bet and go away while pushed keystrokes drive the headless game on its own thread. The fixture
 * seats all five phones before a test's body runs, so seats 1 to 5 are taken from the start. What
 * phones are told is read from their answers and table messages, what the game did from its
 * records, screen and phase. Keystrokes go through step, which returns once the game waits again,
 * so the state read afterwards is settled.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "game/windows.h"
#include "platform/pc_keys.h"
#include "records/record_kinds.h"
#include "records/record_store.h"
#include "records/updates.h"
#include "table_fixture.h"

namespace hooves::testing {
namespace {

namespace pc = platform::pc_keys;
using platform::key_stroke;

// The entry goes under "pair" for a quinella and under "post" for the rest: bet(1, 4, "q", 13)
// names posts 1 and 3 together, bet(1, 1, "w", 1) names post 1. The id comes back in the answer,
// which is how answer() finds it.
json bet(int id, int seat, const std::string& kind, int entry) {
  return {{"type", "bet"},
          {"id", id},
          {"seat", seat},
          {"kind", kind},
          {kind == "q" ? "pair" : "post", entry}};
}

// Five phones at one table, the game hosted headless: they join and bet from their phones while
// the host's keyboard plays the game as it always has.
class TableNight : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test's body, so no test runs with a phone
  // missing.
  void SetUp() override {
    host.start();
    // The welcome screen waits for a key from the host's own keyboard.
    step([&] { host.keys.push(key_stroke::ordinary(pc::enter)); });
    // Each phone waits for its "seated" before the next one joins, so the seats come out in order,
    // Anna 1 to Eve 5. Joining all at once would leave the numbers to chance.
    for (std::size_t i = 0; i < names.size(); ++i) {
      phones[i] = std::make_unique<table_client>(host.net.port());
      ASSERT_TRUE(phones[i]->connect());
      phones[i]->send({{"type", "join"}, {"code", "WXYZ"}, {"name", names[i]}});
      const auto seated = phones[i]->message_of("seated");
      ASSERT_TRUE(seated) << names[i];
      EXPECT_EQ(seated->at("seat"), static_cast<int>(i) + 1) << names[i];
      // A rejoin names its seat by this token alone, so it is kept here, outside the client that
      // may be dropped.
      tokens[i] = seated->at("token").get<std::string>();
    }
  }

  // Does something and waits until the game has taken what it gave and waits again.
  void step(const std::function<void()>& act) {
    // Counted before the act. Counted after it, the game might already have taken the keys and be
    // waiting again, and settled_after would look for one more wait that never comes.
    const std::uint64_t before = host.keys.waits();
    act();
    ASSERT_TRUE(host.keys.settled_after(before)) << "the game did not take the key";
  }
  // The strokes are pushed within one step, so the test waits once for the whole sequence and not
  // between keys.
  void keys(const std::vector<key_stroke>& strokes) {
    step([&] {
      for (const key_stroke& stroke : strokes)
        host.keys.push(stroke);
    });
  }

  // The answer a phone is given to the move of that number.
  json answer(std::size_t phone, int id) {
    // The first answer with this id is returned, so a phone must not use a number twice in a test.
    // Without an answer the caller gets an empty object, whose at() throws.
    const auto told = phones[phone]->message_with("answer", "id", id);
    EXPECT_TRUE(told) << names[phone] << " is answered move " << id;
    return told.value_or(json::object());
  }

  // Counts the bets of all players together, from the game's own records and not from what phones
  // were told.
  std::size_t bets() { return host.g.records.all<records::bet>().size(); }
  // The bet grid's cell of a player and a post, as the screen shows it.
  char grid_mark(int player, int post) {
    // Posts lie two columns apart: player 3 on post 3 is read at (4, 16), player 1 on post 4 at
    // (2, 18).
    return static_cast<char>(host.screen.at(1 + player, 11 + 2 * post - 1).character);
  }

  // Declared before the phones so that it is destroyed after them: the clients cut their
  // connections while the server is still there.
  hosted_game host;
  std::array<std::string, 5> names = {"Anna", "Bo", "Cy", "Dee", "Eve"};
  std::array<std::unique_ptr<table_client>, 5> phones;
  std::array<std::string, 5> tokens;
  // Home makes the menu's starting point known. From there Enter alone starts the race, one Down
  // first reaches player 1's turn and two Downs player 2's.
  const key_stroke home = key_stroke::extended(pc::scan::home);
  const key_stroke down = key_stroke::extended(pc::scan::down);
  const key_stroke enter = key_stroke::ordinary(pc::enter);
  const key_stroke escape = key_stroke::ordinary(pc::escape);
};

TEST_F(TableNight, EveryoneBetsAtOnceAndEachPhoneIsAnswered) {
  // Ids are counted per phone, so all five moves can be number 1.
  const std::array<json, 5> moves = {bet(1, 1, "w", 1), bet(1, 2, "p", 2), bet(1, 3, "s", 3),
                                     bet(1, 4, "q", 13), bet(1, 5, "w", 5)};
  // All moves are sent before any answer is read, so that they can reach the game together.
  for (std::size_t i = 0; i < phones.size(); ++i)
    phones[i]->send(moves[i]);
  for (std::size_t i = 0; i < phones.size(); ++i) {
    EXPECT_EQ(answer(i, 1).at("ok"), true) << names[i];
    // last_of does not wait, so this holds only if a phone is sent its new table before the answer
    // to its move.
    const json you = phones[i]->last_of("table")->at("you");
    EXPECT_EQ(you.at("bets").size(), 1u) << names[i];
    EXPECT_EQ(you.at("balance"), -2) << names[i] << " pays the stake, below zero";
  }
  EXPECT_EQ(bets(), 5u);
  EXPECT_EQ(grid_mark(1, 1), 'W') << "the main menu's bet grid shows the bets";
  EXPECT_EQ(grid_mark(3, 3), 'S');

  // The same bet again is held already; Win on another horse is another bet.
  phones[0]->send(bet(2, 1, "w", 1));
  EXPECT_EQ(answer(0, 2).at("code"), "held");
  phones[0]->send(bet(3, 1, "w", 2));
  EXPECT_EQ(answer(0, 3).at("ok"), true);
  // Five first bets and the Win on horse 2; the held one added nothing.
  EXPECT_EQ(bets(), 6u);

  // The host's keyboard still finds the main menu where it was: Player 1's turn.
  keys({home, down, enter});
  EXPECT_EQ(host.seats.now().now, host::phase::turn);
  EXPECT_EQ(host.seats.now().player, 1);
}

TEST_F(TableNight, AKeyboardTurnHoldsOnlyItsOwnSeat) {
  keys({home, down, down, enter});
  ASSERT_EQ(host.seats.now().player, 2);
  // Player 2 is at the keyboard, so the same kind of bet is refused from seat 2 and taken from
  // seat 1.
  phones[1]->send(bet(1, 2, "w", 4));
  EXPECT_EQ(answer(1, 1).at("code"), "wait_keyboard_turn");
  phones[0]->send(bet(1, 1, "w", 4));
  EXPECT_EQ(answer(0, 1).at("ok"), true) << "another seat goes on betting";
  EXPECT_EQ(phones[0]->last_of("table")->at("phase"), "turn");
  EXPECT_EQ(phones[0]->last_of("table")->at("player"), 2);
  EXPECT_EQ(bets(), 1u);
  // Escape leads back to the main menu, where the grid is looked at again.
  keys({escape});
  EXPECT_EQ(host.seats.now().now, host::phase::main_menu);
  EXPECT_EQ(grid_mark(1, 4), 'W') << "the turn's end shows the bet placed during it";
}

TEST_F(TableNight, BetsCloseWhenTheRaceStartsAndResultsReachThePhones) {
  phones[0]->send(bet(1, 1, "w", 3));
  phones[1]->send(bet(1, 2, "s", 3));
  ASSERT_EQ(answer(0, 1).at("ok"), true);
  ASSERT_EQ(answer(1, 1).at("ok"), true);
  keys({home, enter});
  ASSERT_EQ(host.seats.now().now, host::phase::race) << "the race waits for its tote board";
  phones[2]->send(bet(1, 3, "w", 1));
  EXPECT_EQ(answer(2, 1).at("code"), "race_running");
  // The race stops at screens that wait for a key. The limit of five makes a race that never ends
  // fail the next assertion instead of looping for ever.
  for (int i = 0; i < 5 && host.seats.now().now != host::phase::main_menu; ++i)
    keys({enter});
  ASSERT_EQ(host.seats.now().now, host::phase::main_menu);
  EXPECT_EQ(bets(), 0u) << "the refused bet never reached the game";
  std::optional<json> again;
  // Polls the latest table for up to two seconds. message_with would not do, as it would find a
  // "betting" table from before the race.
  for (int tries = 0; tries < 200; ++tries) {
    again = phones[0]->last_of("table");
    if (again && again->at("phase") == "betting") break;
    std::this_thread::sleep_for(10ms);
  }
  ASSERT_TRUE(again);
  EXPECT_EQ(again->at("phase"), "betting") << "the phones bet again";
  for (std::size_t i = 0; i < 2; ++i) {
    const auto player = static_cast<records::player_number>(i + 1);
    const auto shown = phones[i]->last_of("table");
    ASSERT_TRUE(shown);
    const json you = shown->at("you");
    ASSERT_EQ(you.at("results").size(), 1u) << names[i];
    const json settled = you.at("results").at(0);
    EXPECT_EQ(settled.at("stake"), 2);
    EXPECT_EQ(you.at("balance"), records::get_winnings(host.g.records, player)) << names[i];
    // The balance began at 0 and lost the stake of 2, so a losing bet paid 0 leaves -2 and one
    // paid 10 would leave 8. The check holds whichever horse wins.
    EXPECT_EQ(settled.at("paid").get<records::dollars>() - 2, you.at("balance")) << names[i];
  }
}

TEST_F(TableNight, EveryoneReadyRunsTheRaceAfterACountdown) {
  phones[3]->send(bet(1, 4, "p", 5));
  ASSERT_EQ(answer(3, 1).at("ok"), true);
  for (auto& phone : phones)
    phone->send({{"type", "ready"}, {"ready", true}});
  const auto counting = phones[0]->message_with("table", "everyoneReady", true);
  ASSERT_TRUE(counting);
  EXPECT_GT(counting->at("countdown").get<int>(), 0) << "every phone is told the countdown";
  // The fixture's countdown is 300 milliseconds and this polls for up to five seconds. The test
  // pushes no key itself, so the race can only come from the countdown.
  for (int tries = 0; tries < 500 && host.seats.now().now != host::phase::race; ++tries)
    std::this_thread::sleep_for(10ms);
  EXPECT_EQ(host.seats.now().now, host::phase::race) << "the race runs as if the host chose it";
}

TEST_F(TableNight, APhoneTakesTheRaceOnToTheToteBoardAndBack) {
  // A Continue carries no id to be answered. The bet sent after it on the same connection is, and
  // its answer shows that the host has read past the Continue.
  phones[0]->send({{"type", "continue"}});
  phones[0]->send(bet(1, 1, "w", 2));
  ASSERT_EQ(answer(0, 1).at("ok"), true) << "a Continue in the main menu changes nothing";
  EXPECT_EQ(host.seats.now().now, host::phase::main_menu);
  keys({home, enter});
  ASSERT_EQ(host.seats.now().now, host::phase::race);
  for (int i = 0; i < 5 && host.seats.now().now != host::phase::main_menu; ++i) {
    const auto asked = phones[2]->message_with("table", "continue", true);
    ASSERT_TRUE(asked) << "the phones are offered Continue";
    // Goes through step as a key would, so the loop looks at the phase only when the game waits
    // again.
    step([&] { phones[2]->send({{"type", "continue"}}); });
  }
  EXPECT_EQ(host.seats.now().now, host::phase::main_menu);
  EXPECT_EQ(bets(), 0u) << "the race was settled";
}

TEST_F(TableNight, ADroppedPhoneGetsItsSeatAndBetsBack) {
  phones[1]->send(bet(1, 2, "q", 24));
  ASSERT_EQ(answer(1, 1).at("ok"), true);
  // Cut without a goodbye, unlike give_up, so the seat stays Bo's.
  phones[1]->drop();
  // Its seat waits for its token: a newcomer gets none of the five.
  table_client stranger(host.net.port());
  ASSERT_TRUE(stranger.connect());
  stranger.send({{"type", "join"}, {"code", "WXYZ"}, {"name", "Zed"}});
  const auto full = stranger.message_of("refused");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->at("code"), "table_full");

  phones[1] = std::make_unique<table_client>(host.net.port());
  ASSERT_TRUE(phones[1]->connect());
  phones[1]->send({{"type", "rejoin"}, {"token", tokens[1]}});
  const auto seated = phones[1]->message_of("seated");
  ASSERT_TRUE(seated);
  EXPECT_EQ(seated->at("seat"), 2);
  EXPECT_EQ(seated->at("name"), "Bo");
  // The client is new, so its first table is one sent after the rejoin, and it must already hold
  // the old bet and balance.
  const auto shown = phones[1]->message_of("table");
  ASSERT_TRUE(shown);
  const json you = shown->at("you");
  EXPECT_EQ(you.at("balance"), -2);
  ASSERT_EQ(you.at("bets").size(), 1u);
  EXPECT_EQ(you.at("bets").at(0).at("kind"), "q");
  EXPECT_EQ(you.at("bets").at(0).at("entry"), 24);
}

TEST_F(TableNight, AGivenUpSeatGoesToWhoeverGivesItsName) {
  phones[1]->send(bet(1, 2, "w", 1));
  ASSERT_EQ(answer(1, 1).at("ok"), true);
  phones[1]->send({{"type", "give_up"}});
  // Once the server has closed the connection the seat has been given up, so the rejoin below
  // cannot overtake it.
  EXPECT_TRUE(phones[1]->wait_closed());
  table_client back(host.net.port());
  ASSERT_TRUE(back.connect());
  back.send({{"type", "rejoin"}, {"token", tokens[1]}});
  EXPECT_TRUE(back.message_of("refused")) << "the old token is no good";
  table_client bo(host.net.port());
  ASSERT_TRUE(bo.connect());
  bo.send({{"type", "join"}, {"code", "WXYZ"}, {"name", "Bo"}});
  const auto seated = bo.message_of("seated");
  ASSERT_TRUE(seated);
  EXPECT_EQ(seated->at("seat"), 2);
  const auto shown = bo.message_of("table");
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->at("you").at("bets").size(), 1u) << "the player's bets stay with the seat";
}

TEST_F(TableNight, PhonesAreNotSentTheScreenAndSharedScreensAre) {
  table_client screen(host.net.port());
  ASSERT_TRUE(screen.connect());
  screen.send({{"type", "watch"}, {"code", "WXYZ"}});
  ASSERT_TRUE(screen.message_of("table"));
  EXPECT_TRUE(screen.shows(host.cells(), host.cursor()));
  phones[0]->send(bet(1, 1, "w", 2));
  ASSERT_EQ(answer(0, 1).at("ok"), true);
  EXPECT_TRUE(screen.shows(host.cells(), host.cursor())) << "the bet grid changed";
  // Looked at last, when the shared screen has already been sent the changed grid. frames() counts
  // binary messages, and a phone gets only text.
  EXPECT_EQ(phones[0]->frames(), 0u);
}

TEST_F(TableNight, AltLAtTheHostLocksTheTableAndNeverReachesTheGame) {
  // Frees a place first, so that five seated phones are not the reason the stranger is turned
  // away.
  phones[4]->send({{"type", "give_up"}});
  ASSERT_TRUE(phones[4]->wait_closed());
  const auto before = host.cells();
  // step counts the game's waits and not the keys it sees, so it settles although this stroke is
  // kept from the game.
  keys({key_stroke::extended(platform::pc_keys::alt_scan(U'l'))});
  EXPECT_EQ(host.cells(), before) << "the game never saw the key";
  table_client stranger(host.net.port());
  ASSERT_TRUE(stranger.connect());
  stranger.send({{"type", "join"}, {"code", "WXYZ"}, {"name", "Zed"}});
  const auto refused = stranger.message_of("refused");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->at("code"), "table_locked");
  keys({home, down, enter});
  EXPECT_EQ(host.seats.now().player, 1) << "the host's other keys still play";
}

TEST_F(TableNight, AltDigitAtTheHostFreesThatSeatAndNeverReachesTheGame) {
  phones[1]->send(bet(1, 2, "w", 3));
  ASSERT_EQ(answer(1, 1).at("ok"), true);
  const auto before = host.cells();
  keys({key_stroke::extended(platform::pc_keys::alt_scan(U'2'))});
  EXPECT_EQ(host.cells(), before) << "the game never saw the key";
  // This refusal answers nothing the phone sent: it is told why before its connection is closed.
  const auto told = phones[1]->message_of("refused");
  ASSERT_TRUE(told);
  EXPECT_EQ(told->at("code"), "seat_freed");
  EXPECT_TRUE(phones[1]->wait_closed());
  EXPECT_FALSE(phones[0]->closed()) << "only that seat's phone is told";

  table_client back(host.net.port());
  ASSERT_TRUE(back.connect());
  back.send({{"type", "rejoin"}, {"token", tokens[1]}});
  const auto refused = back.message_of("refused");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->at("code"), "no_such_token");

  table_client next(host.net.port());
  ASSERT_TRUE(next.connect());
  // Written "bo" on purpose: the seat is found by its name whatever the case of the letters.
  next.send({{"type", "join"}, {"code", "WXYZ"}, {"name", "bo"}});
  const auto seated = next.message_of("seated");
  ASSERT_TRUE(seated);
  EXPECT_EQ(seated->at("seat"), 2);
  const auto shown = next.message_of("table");
  ASSERT_TRUE(shown);
  const json you = shown->at("you");
  EXPECT_EQ(you.at("balance"), -2) << "the player's money stays with the seat";
  ASSERT_EQ(you.at("bets").size(), 1u);
  EXPECT_EQ(you.at("bets").at(0).at("entry"), 3);
  keys({home, down, enter});
  EXPECT_EQ(host.seats.now().player, 1) << "the host's other keys still play";
}

TEST_F(TableNight, TheGameHasThePhonesNames) {
  // The first phone hears of the last one seated soon after.
  std::optional<json> listed;
  for (int tries = 0; tries < 200; ++tries) {
    listed = phones[0]->last_of("table");
    // Index 4 is seat 5, the last to be filled, so once it is taken the other names are there too.
    if (listed && listed->at("seats").at(4).at("taken") == true) break;
    std::this_thread::sleep_for(10ms);
  }
  ASSERT_TRUE(listed);
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(listed->at("seats").at(i).at("name"), names[i]);
  }
  EXPECT_EQ(host.seats.names()[2], "Cy");
}

}  // namespace
}  // namespace hooves::testing

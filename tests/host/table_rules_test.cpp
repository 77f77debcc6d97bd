#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <set>
#include <variant>

#include "host/code_guard.h"
#include "host/join_code.h"
#include "host/messages.h"
#include "host/qr_code.h"
#include "host/seats.h"
#include "host/turn_rules.h"
#include "platform/pc_keys.h"

namespace hooves::host {
namespace {

namespace pc = platform::pc_keys;
using platform::key_stroke;

TEST(JoinCode, IsFourCapitalsAndTokensAre32HexDigits) {
  std::set<std::string> tokens;
  for (int i = 0; i < 50; ++i) {
    const std::string code = new_join_code();
    ASSERT_EQ(code.size(), 4u);
    for (char c : code)
      EXPECT_TRUE(c >= 'A' && c <= 'Z') << code;
    const std::string token = new_seat_token();
    ASSERT_EQ(token.size(), 32u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos) << token;
    tokens.insert(token);
  }
  EXPECT_EQ(tokens.size(), 50u) << "128 random bits never repeat";
}

TEST(Seating, TakesANamedSeatThenTheFirstWithoutAName) {
  seating seats({"", "Bo", "", "", ""});
  EXPECT_EQ(seats.join("bo").number, 2) << "a player's own name finds the player's seat";
  EXPECT_EQ(seats.join("Anna").number, 1);
  EXPECT_EQ(seats.join("ANNA").refusal, "another player has that name");
  EXPECT_EQ(seats.join("Cy").number, 3);
  EXPECT_EQ(seats.join("Dee").number, 4);
  EXPECT_EQ(seats.join("Eve").number, 5);
  EXPECT_EQ(seats.join("Fay").refusal, "every seat is taken");
  EXPECT_EQ(seats.label(2), "bo");
}

TEST(Seating, GivesASeatBackOnlyToItsTokenOnceItsPhoneHasGone) {
  seating seats({});
  const seat_claim anna = seats.join("Anna");
  EXPECT_EQ(seats.rejoin(anna.token).refusal, "that seat's phone is still here");
  seats.leave(anna.number);
  EXPECT_EQ(seats.rejoin(std::string(32, '0')).refusal, "no seat has that token");
  EXPECT_EQ(seats.join("Bo").number, 2) << "a seat waiting for its token is not free";
  const seat_claim back = seats.rejoin(anna.token);
  EXPECT_EQ(back.number, 1);
  EXPECT_TRUE(back.refusal.empty());
}

TEST(Seating, IsAllReadyOnlyWhenEveryConnectedSeatIs) {
  seating seats({});
  EXPECT_FALSE(seats.all_ready()) << "nobody seated";
  seats.join("Anna");
  seats.join("Bo");
  seats.set_ready(1, true);
  EXPECT_FALSE(seats.all_ready());
  seats.leave(2);
  EXPECT_TRUE(seats.all_ready()) << "a phone that has gone does not hold the race up";
  seats.clear_ready();
  EXPECT_FALSE(seats.all_ready());
}

TEST(CodeGuard, StopsHearingAnAddressAfterAFewWrongTriesForAMinute) {
  code_guard guard;
  const auto start = code_guard::clock::time_point{} + std::chrono::hours(1);
  for (int i = 0; i < code_guard::wrong_tries_allowed; ++i) {
    EXPECT_TRUE(guard.may_try("10.0.0.7", start)) << "try " << i;
    guard.wrong_try("10.0.0.7", start + std::chrono::seconds(i));
  }
  EXPECT_FALSE(guard.may_try("10.0.0.7", start + std::chrono::seconds(30)));
  EXPECT_TRUE(guard.may_try("10.0.0.8", start + std::chrono::seconds(30))) << "another address";
  EXPECT_TRUE(guard.may_try("10.0.0.7", start + std::chrono::seconds(61))) << "the minute is over";
  // Many addresses once each: the old ones are let go, the guard still holds the new.
  for (std::size_t i = 0; i < 2 * code_guard::most_addresses_kept; ++i) {
    guard.wrong_try("10.1." + std::to_string(i), start + std::chrono::minutes(2 + i / 600));
  }
  for (int i = 0; i < code_guard::wrong_tries_allowed; ++i) {
    guard.wrong_try("10.0.0.9", start + std::chrono::minutes(10));
  }
  EXPECT_FALSE(guard.may_try("10.0.0.9", start + std::chrono::minutes(10)));
}

TEST(TurnRules, LetAPhoneActForItsOwnSeatOnly) {
  seating seats({"Anna", "Bo", "", "", ""});
  seats.join("Anna");
  seats.join("Bo");
  const key_stroke enter = key_stroke::ordinary(pc::enter);
  const key_stroke home = key_stroke::extended(pc::scan::home);
  const key_stroke down = key_stroke::extended(pc::scan::down);
  struct gate_case {
    const char* name;
    moment at;
    int seat;
    std::vector<key_stroke> strokes;
    std::string refusal;
  };
  const std::vector<gate_case> cases = {
      {"main menu, Anna", {phase::main_menu, 0}, 1, {home, down, enter}, ""},
      {"main menu, Bo", {phase::main_menu, 0}, 2, {home, down, down, enter}, ""},
      {"Anna's turn, Anna", {phase::turn, 1}, 1, {enter}, ""},
      {"Anna's turn, Bo", {phase::turn, 1}, 2, {}, "Anna is betting"},
      {"a race, Bo", {phase::race, 0}, 2, {enter}, ""},
      {"a view", {phase::elsewhere, 0}, 1, {}, "wait for the main menu"},
  };
  for (const gate_case& c : cases) {
    const gated got = gate_key(c.at, seats, c.seat, enter);
    EXPECT_EQ(got.strokes, c.strokes) << c.name;
    EXPECT_EQ(got.refusal, c.refusal) << c.name;
  }
  EXPECT_EQ(gate_run({phase::main_menu, 0}, seats).refusal, "not everyone is ready");
  seats.set_ready(1, true);
  seats.set_ready(2, true);
  EXPECT_EQ(gate_run({phase::main_menu, 0}, seats).strokes, (std::vector{home, enter}));
  EXPECT_EQ(gate_run({phase::turn, 1}, seats).refusal, "wait for the main menu");
}

TEST(Messages, AreReadExactlyOrNotAtAll) {
  struct message_case {
    const char* text;
    bool good;
  };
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
      {R"({"type":"key","code":13})", true},
      {R"({"type":"key","code":121})", true},
      {R"({"type":"key","code":0,"scan":72})", true},
      {R"({"type":"key","code":0,"scan":68})", false},  // F10: no phone key
      {R"({"type":"key","code":3})", false},            // Ctrl-C
      {R"({"type":"key","code":0})", false},
      {R"({"type":"key","code":256})", false},
      {R"({"type":"key","code":-1})", false},
      {R"({"type":"key","code":13.5})", false},
      {R"({"type":"ready","ready":true})", true},
      {R"({"type":"ready","ready":1})", false},
      {R"({"type":"run"})", true},
      {R"({"type":"run","now":true})", false},
      {R"(["run"])", false},
      {R"({"type":"run")", false},
      {"", false},
  };
  for (const message_case& c : cases) {
    EXPECT_EQ(read_message(c.text).has_value(), c.good) << c.text;
  }
  const auto key = read_message(R"({"type":"key","code":0,"scan":80})");
  ASSERT_TRUE(key);
  EXPECT_EQ(std::get<key_message>(*key).key, key_stroke::extended(pc::scan::down));
  EXPECT_FALSE(
      read_message(R"({"type":"run","pad":")" + std::string(longest_message, 'x') + "\"}"));
}

TEST(Messages, ShowNamesInUtf8) {
  seating seats({"\x82mile", "", "", "", ""});  // code page 437's é
  const auto text = nlohmann::json::parse(table_text(seats, {phase::turn, 1}, nullptr));
  EXPECT_EQ(text.at("turn"), "\u00e9mile is betting");
  EXPECT_FALSE(text.contains("code")) << "only the shared screen is told the code";
}

TEST(QrCode, DrawsTheAddressWithItsQuietZone) {
  const auto code = qr_code_of("http://192.168.1.20:8040/");
  ASSERT_TRUE(code);
  EXPECT_EQ(code->size, 25) << "version 2";
  // The three finder patterns' corners are dark.
  EXPECT_TRUE(code->at(0, 0));
  EXPECT_TRUE(code->at(0, code->size - 1));
  EXPECT_TRUE(code->at(code->size - 1, 0));
  const auto lines = qr_lines(*code);
  EXPECT_EQ(lines.size(), 15u) << "29 module rows, two a line";
  std::string light;
  for (int i = 0; i < 29; ++i)
    light += "\u2588";
  EXPECT_EQ(lines.front(), light) << "the quiet zone is light";
  // The second line holds module rows 0 and 1: two light columns, then the finder's dark edge.
  EXPECT_EQ(lines[1].substr(0, 7), "\u2588\u2588 ");
  EXPECT_NE(qr_svg(*code).find("<svg"), std::string::npos);
}

}  // namespace
}  // namespace hooves::host

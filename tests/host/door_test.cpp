/*
 * Checks the rules that decide who is heard at the table and what a waiting page is sent, by
 * calling the host's classes directly, with no server or socket. Limits on guessing, connections
 * and message rate are driven to their edge and one step past it. Methods that depend on time are
 * handed the moment as an argument, so a minute or an hour passes here without a sleep. Each test
 * builds its own objects; the tests share only a fixed start time and two small helpers for the
 * outbox.
 */
#include <gtest/gtest.h>

#include <boost/asio/ip/address.hpp>
#include <chrono>
#include <string>
#include <vector>

#include "host/code_guard.h"
#include "host/host_names.h"
#include "host/join_code.h"
#include "host/lobby.h"
#include "host/outbox.h"
#include "host/token_bucket.h"

namespace hooves::host {
namespace {

using namespace std::chrono_literals;
namespace ip = boost::asio::ip;

// A fixed moment that the CodeGuard tests count from with offsets, so their results do not depend
// on the real clock.
const code_guard::clock::time_point start = code_guard::clock::time_point{} + 1h;

TEST(CodeGuard, StopsHearingAnAddressAfterAFewWrongTriesForAMinute) {
  code_guard guard;
  for (int i = 0; i < code_guard::wrong_tries_allowed; ++i) {
    // Asked before each wrong code is counted, so the last allowed try must still pass; only the
    // question after the loop finds the limit reached.
    EXPECT_TRUE(guard.may_try("10.0.0.7", start)) << "try " << i;
    guard.wrong_code("10.0.0.7", start + std::chrono::seconds(i));
  }
  EXPECT_FALSE(guard.may_try("10.0.0.7", start + 30s));
  EXPECT_TRUE(guard.may_try("10.0.0.8", start + 30s)) << "another address";
  // With five tries allowed the last wrong code came at start + 4s, only 57 seconds before this.
  // The minute therefore must not be counted from the newest wrong try.
  EXPECT_TRUE(guard.may_try("10.0.0.7", start + 61s)) << "the minute is over";
  EXPECT_TRUE(guard.takes_typed_codes(start + 30s)) << "five wrong codes are no attack";
}

TEST(CodeGuard, StopsTypedCodesWhenManyAddressesGuessTogether) {
  code_guard guard;
  // One wrong code from each of many addresses: none of them is over its own limit.
  for (int i = 0; i <= code_guard::wrong_codes_in_all; ++i) {
    // The loop runs one past the limit, and the check comes before the code is counted. Typed
    // codes are thus still taken with exactly wrong_codes_in_all counted, and the code after that
    // trips the guard, at the moment named tripped below.
    EXPECT_TRUE(guard.takes_typed_codes(start + std::chrono::seconds(i))) << "code " << i;
    guard.wrong_code("10.2.0." + std::to_string(i), start + std::chrono::seconds(i));
  }
  const auto tripped = start + std::chrono::seconds(code_guard::wrong_codes_in_all);
  EXPECT_FALSE(guard.takes_typed_codes(tripped + 1s));
  EXPECT_FALSE(guard.takes_typed_codes(tripped + code_guard::typed_codes_pause - 1s));
  // The pause is over at its very end: refused one second before, taken at the exact moment that
  // typed_codes_from gives.
  EXPECT_TRUE(guard.takes_typed_codes(tripped + code_guard::typed_codes_pause));
  EXPECT_EQ(guard.typed_codes_from(), tripped + code_guard::typed_codes_pause);
}

TEST(CodeGuard, CountsWrongCodesSpreadOverTimeAsNoAttack) {
  code_guard guard;
  for (int i = 0; i < 10 * code_guard::wrong_codes_in_all; ++i) {
    // One wrong code every four seconds, from 200 addresses in turn, so an address comes back only
    // after 800 seconds. Ten times the limit goes by, which passes only if old codes drop out of
    // the count.
    guard.wrong_code("10.3.0." + std::to_string(i % 200), start + std::chrono::seconds(4 * i));
  }
  EXPECT_TRUE(
      guard.takes_typed_codes(start + std::chrono::seconds(40 * code_guard::wrong_codes_in_all)));
}

TEST(CodeGuard, WrongTokensCountOnlyAgainstTheirAddress) {
  code_guard guard;
  // Four times the limit of wrong codes, all at one moment, but as tokens: they must leave typed
  // codes alone. The loop after it shows that tokens still use up the tries of the address that
  // sent them.
  for (int i = 0; i < 4 * code_guard::wrong_codes_in_all; ++i)
    guard.wrong_token("10.4.0." + std::to_string(i), start);
  EXPECT_TRUE(guard.takes_typed_codes(start));
  for (int i = 0; i < code_guard::wrong_tries_allowed; ++i)
    guard.wrong_token("10.4.1.1", start);
  EXPECT_FALSE(guard.may_try("10.4.1.1", start));
}

TEST(CodeGuard, KeepsTheNewestAddressesInItsFixedTable) {
  code_guard guard;
  // Far more addresses than it keeps, each over its limit: the oldest are let go.
  for (std::size_t i = 0; i < 4 * code_guard::addresses_kept; ++i) {
    for (int t = 0; t < code_guard::wrong_tries_allowed; ++t)
      guard.wrong_token("10.5." + std::to_string(i), start + std::chrono::milliseconds(i));
  }
  // Its wrong tries are only a second old, so the minute cannot have freed it. It is heard because
  // newer addresses took its place in the table.
  EXPECT_TRUE(guard.may_try("10.5.0", start + 1s)) << "let go";
  EXPECT_FALSE(
      guard.may_try("10.5." + std::to_string(4 * code_guard::addresses_kept - 1), start + 1s))
      << "the newest is still held";
}

TEST(JoinCode, LinkSecretsAre32CapitalHexDigits) {
  const std::string secret = new_link_secret();
  EXPECT_EQ(secret.size(), secret_digits);
  EXPECT_EQ(secret.find_first_not_of("0123456789ABCDEF"), std::string::npos) << secret;
  EXPECT_NE(secret, new_link_secret());
  // Ties the makers to the checker: a fresh code and secret joined by a dash must have the form
  // that is_code_form accepts.
  EXPECT_TRUE(is_code_form(new_join_code() + "-" + secret));
}

TEST(JoinCode, TakesTheFourLettersOrTheLinkWithItsSecret) {
  const std::string secret(secret_digits, 'C');
  struct code_case {
    std::string given;
    code_given verdict;
  };
  const std::vector<code_case> cases = {
      {"WXYZ", code_given::typed},
      {"WXYA", code_given::wrong},
      {"WXYZ-" + secret, code_given::linked},
      {"WXYZ-" + std::string(secret_digits, 'D'), code_given::wrong},
      {"WXYA-" + secret, code_given::wrong},
      {"WXYZ-" + secret.substr(1), code_given::wrong},
      {"WXYZ+" + secret, code_given::wrong},
      {"", code_given::wrong},
  };
  for (const code_case& c : cases) {
    EXPECT_EQ(check_code(c.given, "WXYZ", secret), c.verdict) << c.given;
  }
  EXPECT_EQ(check_code("WXYZ-", "WXYZ", ""), code_given::wrong) << "no secret, no link";
  // Only the form is judged here, not whether the code is this table's: four capital letters,
  // alone or with a dash and a secret in capital hex digits.
  EXPECT_TRUE(is_code_form("ABCD"));
  EXPECT_TRUE(is_code_form("ABCD-" + secret));
  EXPECT_FALSE(is_code_form("ABCD-" + std::string(secret_digits, 'c')));
  EXPECT_FALSE(is_code_form("abcd"));
  EXPECT_FALSE(is_code_form("ABCDE"));
}

TEST(Lobby, LimitsEachAddressAndTheWhole) {
  // At most two places for one address and four in all.
  lobby room({2, 4});
  // The returned ticket is dropped, yet the place stays taken, as the refusal of a third entry
  // shows. A place is given back by leave, not by letting go of the ticket.
  EXPECT_TRUE(room.enter("10.0.0.1"));
  const auto second = room.enter("10.0.0.1");
  EXPECT_TRUE(second);
  EXPECT_FALSE(room.enter("10.0.0.1")) << "its share";
  room.leave(*second);
  EXPECT_TRUE(room.enter("10.0.0.1")) << "a place given back";
  EXPECT_TRUE(room.enter("10.0.0.2"));
  EXPECT_TRUE(room.enter("10.0.0.3"));
  EXPECT_EQ(room.size(), 4u);
}

TEST(Lobby, TurnsOutTheOldestOfTheAddressHoldingTheMost) {
  lobby room({3, 4});
  std::vector<int> turned_out;
  for (int i = 0; i < 3; ++i) {
    const auto t = room.enter("10.0.0.1");
    ASSERT_TRUE(t);
    room.on_turn_out(*t, [&turned_out, i] { turned_out.push_back(i); });
  }
  ASSERT_TRUE(room.enter("10.0.0.2"));
  ASSERT_TRUE(room.enter("10.0.0.3")) << "the full lobby makes room for a new address";
  EXPECT_EQ(turned_out, std::vector<int>{0});
  ASSERT_TRUE(room.enter("10.0.0.4"));
  EXPECT_EQ(turned_out, (std::vector<int>{0, 1}));
  EXPECT_EQ(room.size(), 4u);
  // Now every address holds one: one of them cannot push another out, a new one can.
  EXPECT_FALSE(room.enter("10.0.0.2"));
  EXPECT_TRUE(room.enter("10.0.0.5"));
  EXPECT_EQ(turned_out, (std::vector<int>{0, 1, 2}));
}

TEST(TokenBucket, LetsABurstThenTheRate) {
  // Ten a second, with a burst of twenty; a new bucket starts full.
  token_bucket bucket({10, 20});
  const auto now = token_bucket::clock::time_point{} + 1h;
  int passed = 0;
  for (int i = 0; i < 100; ++i) {
    if (bucket.take(now)) ++passed;
  }
  EXPECT_EQ(passed, 20) << "the burst";
  // Fifty milliseconds earn half a move, which is not enough. The refusal must not use up that
  // half, or the take at 100 ms would fail.
  EXPECT_FALSE(bucket.take(now + 50ms));
  EXPECT_TRUE(bucket.take(now + 100ms)) << "one more each tenth of a second";
  EXPECT_FALSE(bucket.take(now + 100ms));
  passed = 0;
  for (int i = 0; i < 100; ++i) {
    // An hour at ten a second would earn 36,000, but the bucket holds no more than 20.
    if (bucket.take(now + 1h)) ++passed;
  }
  EXPECT_EQ(passed, 20) << "a long rest gives no more than the burst";
}

TEST(HostNames, TakeTheTablesAddressesAsBrowsersWriteThem) {
  const host_names names({ip::make_address("192.168.1.20"), ip::make_address("127.0.0.1"),
                          ip::make_address("::1"), ip::make_address("fe80::1")},
                         8040);
  struct host_case {
    const char* host;
    bool allowed;
  };
  // Addresses match by value, not by spelling: capitals, the long form of ::1 and an IPv4 address
  // mapped into IPv6 all pass. The port may be left out, but if there is a colon it must be
  // followed by exactly 8040. An IPv6 address needs both its brackets.
  const std::vector<host_case> cases = {
      {"192.168.1.20:8040", true},
      {"192.168.1.20", true},
      {"127.0.0.1:8040", true},
      {"localhost:8040", true},
      {"LocalHost.:8040", true},
      {"localhost.", true},
      {"[::1]:8040", true},
      {"[::1]", true},
      {"[FE80::1]:8040", true},
      {"[0:0:0:0:0:0:0:1]:8040", true},
      {"[::ffff:127.0.0.1]:8040", true},
      {"192.168.1.20:8041", false},
      {"192.168.1.21:8040", false},
      {"evil.example:8040", false},
      {"localhost.evil.example", false},
      {"::1", false},
      {"[::1", false},
      {"[::1]x", false},
      {"127.0.0.1:", false},
      {"127.0.0.1:80x", false},
      {"", false},
  };
  for (const host_case& c : cases) {
    EXPECT_EQ(names.allows(c.host), c.allowed) << c.host;
  }
}

TEST(HostNames, ServeTheListenedAddressLoopbackAndTheLink) {
  const auto served = served_addresses("192.168.1.20", "http://10.9.8.7:8040/");
  const host_names names(served, 8040);
  EXPECT_TRUE(names.allows("192.168.1.20:8040"));
  EXPECT_TRUE(names.allows("10.9.8.7:8040"));
  EXPECT_TRUE(names.allows("127.0.0.1:8040"));
  EXPECT_FALSE(names.allows("10.9.8.6:8040"));
  const host_names every(served_addresses("0.0.0.0", "http://[::1]:8040/"), 8040);
  EXPECT_TRUE(every.allows("127.0.0.1:8040")) << "one of this machine's own";
}

std::shared_ptr<const std::string> text(const std::string& t) {
  return std::make_shared<const std::string>(t);
}

// Takes everything due, the whole screen made as "whole".
std::vector<std::string> drain(outbox& box) {
  std::vector<std::string> taken;
  // An empty result from take ends the loop. The word "whole" shows up only where the box chose
  // the full screen over the texts put into it.
  while (auto next = box.take([] { return text("whole"); }))
    taken.push_back(*next->bytes);
  return taken;
}

TEST(Outbox, SendsTheNewestStateOfEachKindInTheOrderTheyCame) {
  outbox box;
  box.put_state(news::table, text("table 1"));
  box.put_change(text("change 1"));
  box.put_state(news::table, text("table 2"));
  box.put_state(news::seat, text("seat 1"));
  // Table 2 takes over the waiting place of table 1, so it goes out ahead of change 1 although it
  // was put in later.
  EXPECT_EQ(drain(box), (std::vector<std::string>{"table 2", "change 1", "seat 1"}));
  box.put_state(news::table, text("table 2"));
  EXPECT_TRUE(box.empty()) << "the page has that table already";
  box.put_state(news::table, text("table 3"));
  box.put_state(news::table, text("table 2"));
  EXPECT_TRUE(box.empty()) << "back to what the page has";
}

TEST(Outbox, SendsTheWholeScreenToAPageTwoChangesBehind) {
  outbox box;
  box.put_change(text("change 1"));
  EXPECT_EQ(drain(box), std::vector<std::string>{"change 1"});
  for (int i = 2; i < 100; ++i)
    box.put_change(text("change " + std::to_string(i)));
  // Changes 2 to 99 were all waiting, and one whole screen replaces the 98 of them. A single
  // waiting change, as above, is sent as it is.
  EXPECT_EQ(drain(box), std::vector<std::string>{"whole"});
  box.put_whole_screen();
  box.put_change(text("change 100"));
  // A change put in behind a waiting whole screen is not sent separately.
  EXPECT_EQ(drain(box), std::vector<std::string>{"whole"});
}

TEST(Outbox, KeepsTheNewestAnswersOfAPageThatDoesNotRead) {
  outbox box;
  for (std::size_t i = 0; i < 10 * outbox::most_answers; ++i)
    box.put_answer(text("answer " + std::to_string(i)));
  const std::vector<std::string> taken = drain(box);
  // Stops the test on a wrong count, since back() must not be called on an empty vector.
  ASSERT_EQ(taken.size(), outbox::most_answers);
  EXPECT_EQ(taken.back(), "answer " + std::to_string(10 * outbox::most_answers - 1));
}

}  // namespace
}  // namespace hooves::host

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "host/code_guard.h"
#include "platform/pc_keys.h"
#include "table_fixture.h"

namespace hooves::testing {
namespace {

namespace pc = platform::pc_keys;

json join(const std::string& code, const std::string& name) {
  return {{"type", "join"}, {"code", code}, {"name", name}};
}

// A table with Anna seated at the main menu, for a bad client to try its worst.
struct table_with_anna {
  table_with_anna() {
    host.start();
    const std::uint64_t before = host.keys.waits();
    host.keys.push(platform::key_stroke::ordinary(pc::enter));
    EXPECT_TRUE(host.keys.settled_after(before));
    anna = client();
    anna->send(join("WXYZ", "Anna"));
    const auto seated = anna->message_of("seated");
    EXPECT_TRUE(seated);
    if (seated) token = seated->at("token").get<std::string>();
  }

  std::unique_ptr<table_client> client() {
    auto c = std::make_unique<table_client>(host.net.port());
    EXPECT_TRUE(c->connect());
    return c;
  }

  hosted_game host;
  std::unique_ptr<table_client> anna;
  std::string token;
};

// What a bad client does, and whether it is told why before it goes.
struct bad_client {
  const char* name;
  std::function<void(table_with_anna&)> act;
};

// Expects the client to be told no and to be closed.
void expect_turned_away(table_client& c, const std::string& reason) {
  const auto refused = c.message_of("refused");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->at("reason"), reason);
  EXPECT_TRUE(c.wait_closed());
}

const std::vector<bad_client> bad_clients = {
    {"a move without the code",
     [](table_with_anna& t) {
       auto c = t.client();
       c->send({{"type", "leave"}, {"id", 1}, {"seat", 1}});
       EXPECT_TRUE(c->wait_closed());
       EXPECT_EQ(c->frames(), 0u) << "nobody is shown the screen without the code";
     }},
    {"a wrong code twenty times",
     [](table_with_anna& t) {
       for (int i = 0; i < 20; ++i) {
         auto c = t.client();
         c->send(join("ABCD", "Mallory"));
         expect_turned_away(*c, i < host::code_guard::wrong_tries_allowed
                                    ? "that is not the table's code"
                                    : "too many wrong codes: wait a minute");
       }
       // After that even the right code is not heard from that address for a while.
       auto c = t.client();
       c->send(join("WXYZ", "Mallory"));
       expect_turned_away(*c, "too many wrong codes: wait a minute");
     }},
    {"a move for another seat",
     [](table_with_anna& t) {
       auto bo = t.client();
       bo->send(join("WXYZ", "Bo"));
       ASSERT_TRUE(bo->message_of("seated"));
       bo->send({{"type", "bet"}, {"id", 1}, {"seat", 1}, {"kind", "w"}, {"post", 1}});
       const auto answer = bo->message_of("answer");
       ASSERT_TRUE(answer);
       EXPECT_EQ(answer->at("code"), "not_your_seat");
       EXPECT_FALSE(bo->closed()) << "a move for another seat is refused, not punished";
       EXPECT_TRUE(t.host.g.records.all<records::bet>().empty()) << "nothing moved";
     }},
    {"a message of a megabyte",
     [](table_with_anna& t) {
       auto c = t.client();
       c->send_text(std::string(std::size_t{1024} * 1024, ' '));
       EXPECT_TRUE(c->wait_closed());
     }},
    {"a frame that is no WebSocket frame",
     [](table_with_anna& t) {
       auto c = t.client();
       // Reserved bits set, an opcode no frame has, and no mask.
       c->send_raw(std::string("\xf3\x05hello", 7));
       EXPECT_TRUE(c->wait_closed());
     }},
    {"text that is no message",
     [](table_with_anna& t) {
       for (const char* text :
            {R"({"type":"join")", "[1,2]", R"({"type":"shout"})",
             R"({"type":"join","code":"WXYZ","name":"Al","x":1})", R"({"type":"key","code":3})"}) {
         auto c = t.client();
         c->send_text(text);
         EXPECT_TRUE(c->wait_closed()) << text;
       }
       auto c = t.client();
       c->send_binary("\x01\x02");
       EXPECT_TRUE(c->wait_closed()) << "binary";
     }},
    {"another seat's token",
     [](table_with_anna& t) {
       auto c = t.client();
       c->send({{"type", "rejoin"}, {"token", t.token}});
       expect_turned_away(*c, "that seat's phone is still here");
       auto d = t.client();
       d->send({{"type", "rejoin"}, {"token", std::string(32, 'a')}});
       expect_turned_away(*d, "no seat has that token");
     }},
    {"a seventeenth connection",
     [](table_with_anna& t) {
       // Anna holds one of the sixteen connections.
       std::vector<std::unique_ptr<table_client>> others;
       for (int i = 0; i < 15; ++i)
         others.push_back(t.client());
       table_client seventeenth(t.host.net.port());
       EXPECT_FALSE(seventeenth.connect());
       for (auto& other : others) {
         other->send({{"type", "watch"}, {"code", "WXYZ"}});
         EXPECT_TRUE(other->message_of("table")) << "the sixteen still work";
       }
     }},
    {"a page of another site",
     [](table_with_anna& t) {
       table_client c(t.host.net.port(), "http://evil.example");
       EXPECT_FALSE(c.connect());
     }},
};

TEST(BadClients, AreRefusedOrClosedAndTheTablePlaysOn) {
  for (const bad_client& bad : bad_clients) {
    SCOPED_TRACE(bad.name);
    table_with_anna t;
    bad.act(t);
    // Anna's phone still bets.
    t.anna->send({{"type", "bet"}, {"id", 99}, {"seat", 1}, {"kind", "w"}, {"post", 2}});
    const auto answer = t.anna->message_with("answer", "id", 99);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->at("ok"), true);
    EXPECT_FALSE(t.anna->closed());
  }
}

}  // namespace
}  // namespace hooves::testing

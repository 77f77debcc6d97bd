#include <gtest/gtest.h>
#include <sys/socket.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "host/code_guard.h"
#include "platform/pc_keys.h"
#include "table_fixture.h"

namespace hooves::testing {
namespace {

namespace pc = platform::pc_keys;
namespace http = beast::http;

json join(const std::string& code, const std::string& name) {
  return {{"type", "join"}, {"code", code}, {"name", name}};
}
json ready(bool is) {
  return {{"type", "ready"}, {"ready", is}};
}

// Loopback addresses stand for other machines on the network: 127.0.0.2, 127.0.0.3, ...
std::string machine(int n) {
  return "127.0.0." + std::to_string(n);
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

  std::unique_ptr<table_client> client(const std::string& from = "") {
    auto c = std::make_unique<table_client>(host.net.port(), "", from);
    EXPECT_TRUE(c->connect());
    return c;
  }

  // The table as the shared screen is told it.
  json table() const { return json::parse(host.seats.status_text(0)); }

  hosted_game host;
  std::unique_ptr<table_client> anna;
  std::string token;
};

// Waits until the last table a client was sent says what it should.
bool told(table_client& c, const std::function<bool(const json&)>& says) {
  for (int tries = 0; tries < 500; ++tries) {
    const auto last = c.last_of("table");
    if (last && says(*last)) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

// Anna's phone still plays: her Ready is taken and she hears of it.
void expect_anna_plays(table_with_anna& t) {
  for (const bool is : {true, false}) {
    t.anna->send(ready(is));
    EXPECT_TRUE(
        told(*t.anna, [&](const json& table) { return table.at("seats").at(0).at("ready") == is; }))
        << "Anna's Ready " << is;
  }
  EXPECT_FALSE(t.anna->closed());
}

// Expects the client to be told no and to be closed.
void expect_turned_away(table_client& c, const std::string& code) {
  const auto refused = c.message_of("refused");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->at("code"), code);
  EXPECT_TRUE(c.wait_closed());
}

// A plain connection from a machine: bytes out, the answer's status in.
class raw_connection {
 public:
  raw_connection(unsigned short port, const std::string& from) {
    beast::error_code error;
    socket_.open(tcp::v4(), error);
    if (!error) socket_.bind({net::ip::make_address(from), 0}, error);
    if (!error) socket_.connect({net::ip::make_address("127.0.0.1"), port}, error);
    connected_ = !error;
  }
  bool connected() const { return connected_; }
  bool send(const std::string& bytes) {
    beast::error_code error;
    net::write(socket_, net::buffer(bytes), error);
    return !error;
  }
  // Whether the table has closed the connection, without waiting.
  bool closed_by_table() {
    char byte = 0;
    const ssize_t got = ::recv(socket_.native_handle(), &byte, 1, MSG_DONTWAIT | MSG_PEEK);
    return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
  }
  // The status of the answer to a whole request.
  int status_of(const std::string& request) {
    if (!send(request)) return 0;
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    beast::error_code error;
    http::read(socket_, buffer, response, error);
    return error ? 0 : static_cast<int>(response.result_int());
  }

 private:
  net::io_context io_;
  tcp::socket socket_{io_};
  bool connected_ = false;
};

// A request that crawls: a byte of its headers every half second, until the table closes it.
class crawler {
 public:
  crawler(unsigned short port, const std::string& from)
      : connection_(port, from), thread_([this] { crawl(); }) {}
  ~crawler() {
    stop_ = true;
    thread_.join();
  }
  bool closed() const { return closed_; }

 private:
  void crawl() {
    const std::string request = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
    for (std::size_t i = 0; !stop_; ++i) {
      if (connection_.closed_by_table() ||
          !connection_.send(request.substr(i % request.size(), 1))) {
        closed_ = true;
        return;
      }
      for (int t = 0; t < 50 && !stop_; ++t)
        std::this_thread::sleep_for(10ms);
    }
  }
  raw_connection connection_;
  std::atomic<bool> stop_ = false;
  std::atomic<bool> closed_ = false;
  std::thread thread_;
};

TEST(BadClients, IdleSocketsAndCrawlingRequestsLeaveRoomForAPhone) {
  table_with_anna t;
  // Sixteen sockets that never join, and sixteen requests that crawl, from four machines:
  // the whole lobby.
  std::vector<std::unique_ptr<table_client>> idle;
  for (int i = 0; i < 16; ++i)
    idle.push_back(t.client(machine(2 + i / 8)));
  std::vector<std::unique_ptr<crawler>> crawlers;
  for (int i = 0; i < 16; ++i)
    crawlers.push_back(std::make_unique<crawler>(t.host.net.port(), machine(4 + i / 8)));
  std::this_thread::sleep_for(200ms);

  // A phone still loads its page and takes a seat, and Anna comes back for hers.
  raw_connection page(t.host.net.port(), machine(1));
  EXPECT_EQ(page.status_of("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"), 200);
  auto bo = t.client();
  bo->send(join("WXYZ", "Bo"));
  EXPECT_TRUE(bo->message_of("seated"));
  t.anna->drop();
  t.anna = t.client();
  t.anna->send({{"type", "rejoin"}, {"token", t.token}});
  EXPECT_TRUE(t.anna->message_of("seated"));

  // Those that never join are closed soon after, the crawling requests too.
  for (auto& c : idle)
    EXPECT_TRUE(c->wait_closed(10s));
  for (int tries = 0; tries < 1000; ++tries) {
    if (std::all_of(crawlers.begin(), crawlers.end(), [](auto& c) { return c->closed(); })) break;
    std::this_thread::sleep_for(10ms);
  }
  for (auto& c : crawlers)
    EXPECT_TRUE(c->closed());
  EXPECT_FALSE(bo->closed());
  expect_anna_plays(t);
}

// A phone that reads its socket slowly but steadily, a message a tenth of a second, through a
// small window.
class slow_phone {
 public:
  explicit slow_phone(unsigned short port) {
    tcp::socket& socket = ws_.next_layer();
    socket.open(tcp::v4());
    socket.set_option(net::socket_base::receive_buffer_size(4096));
    socket.connect({net::ip::make_address("127.0.0.1"), port});
    const std::string host = "127.0.0.1:" + std::to_string(port);
    ws_.set_option(websocket::stream_base::decorator([host](websocket::request_type& request) {
      request.set(beast::http::field::origin, "http://" + host);
    }));
    ws_.handshake(host, "/socket");
    ws_.write(net::buffer(join("WXYZ", "Bo").dump()));
    reader_ = std::thread([this] { read_slowly(); });
  }
  ~slow_phone() {
    stop_ = true;
    beast::error_code ignored;
    ws_.next_layer().shutdown(tcp::socket::shutdown_both, ignored);
    reader_.join();
  }
  void send(const json& message) {
    const std::lock_guard lock(write_mutex_);
    beast::error_code ignored;
    ws_.write(net::buffer(message.dump()), ignored);
  }
  bool closed() const { return closed_; }
  std::uint64_t read() const { return read_; }

 private:
  void read_slowly() {
    while (!stop_) {
      beast::flat_buffer buffer;
      beast::error_code error;
      ws_.read(buffer, error);
      if (error) {
        closed_ = !stop_;
        return;
      }
      ++read_;
      std::this_thread::sleep_for(100ms);
    }
  }

  net::io_context io_;
  websocket::stream<tcp::socket> ws_{io_};
  std::mutex write_mutex_;
  std::thread reader_;
  std::atomic<bool> stop_ = false;
  std::atomic<bool> closed_ = false;
  std::atomic<std::uint64_t> read_ = 0;
};

TEST(BadClients, AFloodOfMovesLeavesASlowPhoneSeatedAndCounted) {
  table_with_anna t;
  slow_phone bo(t.host.net.port());
  ASSERT_TRUE(
      told(*t.anna, [](const json& table) { return table.at("seats").at(1).at("here") == true; }));
  // Anna's phone sends Ready and Not Ready as fast as it can for two seconds.
  const auto until = std::chrono::steady_clock::now() + 2s;
  std::uint64_t sent = 0;
  while (std::chrono::steady_clock::now() < until) {
    t.anna->send(ready(sent % 2 == 0));
    ++sent;
  }
  ASSERT_GT(sent, 100u);
  const auto slowed = t.anna->message_with("refused", "code", "too_fast");
  EXPECT_TRUE(slowed) << "past a hand's rate a move is answered too fast";

  EXPECT_FALSE(bo.closed()) << "a phone that reads slowly is never cut off";
  EXPECT_TRUE(t.table().at("seats").at(1).at("here")) << "Bo is still seated";
  EXPECT_GT(bo.read(), 0u);
  // Bo's seat still counts: with Anna ready and Bo not, not everyone is.
  std::this_thread::sleep_for(2100ms);  // Anna's rate fills up again
  t.anna->send(ready(true));
  EXPECT_TRUE(
      told(*t.anna, [](const json& table) { return table.at("seats").at(0).at("ready") == true; }));
  EXPECT_FALSE(t.table().at("everyoneReady"));
  bo.send(ready(true));
  EXPECT_TRUE(told(*t.anna, [](const json& table) { return table.at("everyoneReady") == true; }));
  EXPECT_FALSE(bo.closed());
}

TEST(BadClients, AReplayedTokenIsRefusedAfterARejoin) {
  table_with_anna t;
  const std::string first = t.token;
  t.anna->drop();
  t.anna = t.client();
  t.anna->send({{"type", "rejoin"}, {"token", first}});
  const auto back = t.anna->message_of("seated");
  ASSERT_TRUE(back);
  const std::string second = back->at("token").get<std::string>();
  EXPECT_NE(second, first) << "every rejoin renews the token";

  // While Anna is here nobody takes her seat, with either token.
  for (const std::string& token : {first, second}) {
    auto thief = t.client(machine(2));
    thief->send({{"type", "rejoin"}, {"token", token}});
    expect_turned_away(*thief, token == first ? "no_such_token" : "seat_held");
  }
  // Once she has gone, the old token still does not work; the new one does.
  t.anna->drop();
  auto replay = t.client(machine(3));
  replay->send({{"type", "rejoin"}, {"token", first}});
  expect_turned_away(*replay, "no_such_token");
  t.anna = t.client();
  t.anna->send({{"type", "rejoin"}, {"token", second}});
  EXPECT_TRUE(t.anna->message_of("seated"));
  expect_anna_plays(t);
}

TEST(BadClients, AForeignHostIsRefused) {
  table_with_anna t;
  const std::string port = std::to_string(t.host.net.port());
  struct host_case {
    std::string host;
    int status;
  };
  const std::vector<host_case> cases = {
      {"127.0.0.1:" + port, 200},
      {"127.0.0.1", 200},
      {"localhost:" + port, 200},
      {"LOCALHOST.:" + port, 200},
      {"[::1]:" + port, 200},
      {"evil.example:" + port, 421},
      {"127.0.0.1.evil.example:" + port, 421},
      {"10.11.12.13:" + port, 421},
      {"127.0.0.1:1" + port, 421},
  };
  for (const host_case& c : cases) {
    raw_connection page(t.host.net.port(), machine(1));
    EXPECT_EQ(page.status_of("GET / HTTP/1.1\r\nHost: " + c.host + "\r\n\r\n"), c.status) << c.host;
  }
  raw_connection no_host(t.host.net.port(), machine(1));
  EXPECT_EQ(no_host.status_of("GET / HTTP/1.1\r\n\r\n"), 421);
  // A page of a rebound name: its own Origin matches its Host, and still it is refused.
  const std::string evil = "evil.example:" + port;
  raw_connection socket(t.host.net.port(), machine(1));
  EXPECT_EQ(
      socket.status_of("GET /socket HTTP/1.1\r\nHost: " + evil + "\r\nOrigin: http://" + evil +
                       "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                       "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                       "Sec-WebSocket-Version: 13\r\n\r\n"),
      421);
  expect_anna_plays(t);
}

TEST(BadClients, ManyAddressesGuessingStopTypedCodesButNotTheQrLink) {
  table_with_anna t;
  // One wrong code each from many machines: no machine is over its own limit.
  for (int i = 0; i <= host::code_guard::wrong_codes_in_all; ++i) {
    auto guess = t.client(machine(10 + i));
    guess->send(join("ABCD", "Mallory"));
    expect_turned_away(*guess, "wrong_code");
  }
  const std::string paused = "codes_paused";
  auto typed = t.client(machine(100));
  typed->send(join("WXYZ", "Bo"));
  expect_turned_away(*typed, paused);
  auto screen = t.client(machine(101));
  screen->send({{"type", "watch"}, {"code", "WXYZ"}});
  expect_turned_away(*screen, paused);

  const std::string link = std::string("WXYZ-") + hosted_game::link_secret;
  auto scanned = t.client(machine(102));
  scanned->send(join(link, "Bo"));
  EXPECT_TRUE(scanned->message_of("seated")) << "the QR code's link still joins";
  auto shared = t.client(machine(103));
  shared->send({{"type", "watch"}, {"code", link}});
  EXPECT_TRUE(shared->message_of("table"));
  auto wrong_secret = t.client(machine(104));
  wrong_secret->send(join("WXYZ-" + std::string(32, 'F'), "Cy"));
  expect_turned_away(*wrong_secret, "wrong_code");
  expect_anna_plays(t);
}

TEST(BadClients, ANameTheScreenCannotShowIsRefusedByItsKind) {
  struct bad_name {
    std::string name;
    json refused;
  };
  const std::vector<bad_name> names = {
      {"Bartholomew", {{"type", "refused"}, {"code", "name_too_long"}, {"most", 8}}},
      {"Bo\u20ac", {{"type", "refused"}, {"code", "name_character"}, {"character", "\u20ac"}}},
      {"Zo\u00eb\u2713",
       {{"type", "refused"}, {"code", "name_character"}, {"character", "\u2713"}}},
      {"   ", {{"type", "refused"}, {"code", "name_empty"}}},
  };
  table_with_anna t;
  for (const bad_name& c : names) {
    auto phone = t.client(machine(2));
    phone->send(join("WXYZ", c.name));
    const auto refused = phone->message_of("refused");
    ASSERT_TRUE(refused) << c.name;
    EXPECT_EQ(*refused, c.refused) << c.name;
  }
  expect_anna_plays(t);
}

// What a bad client does; the table must refuse or close it and play on.
struct bad_client {
  const char* name;
  std::function<void(table_with_anna&)> act;
};

const std::vector<bad_client> bad_clients = {
    {"a move without the code",
     [](table_with_anna& t) {
       auto c = t.client();
       c->send(ready(true));
       EXPECT_TRUE(c->wait_closed());
       EXPECT_EQ(c->texts(), 0u) << "nobody is told anything without the code";
     }},
    {"a wrong code twenty times",
     [](table_with_anna& t) {
       for (int i = 0; i < 20; ++i) {
         auto c = t.client(machine(2));
         c->send(join("ABCD", "Mallory"));
         expect_turned_away(
             *c, i < host::code_guard::wrong_tries_allowed ? "wrong_code" : "too_many_tries");
       }
       // After that even the right code is not heard from that machine for a while.
       auto c = t.client(machine(2));
       c->send(join("WXYZ", "Mallory"));
       expect_turned_away(*c, "too_many_tries");
       auto other = t.client(machine(3));
       other->send(join("WXYZ", "Bo"));
       EXPECT_TRUE(other->message_of("seated")) << "another machine is heard";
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
             R"({"type":"join","code":"WXYZ","name":"Al","x":1})",
             R"({"type":"join","code":"WXYZ-00","name":"Al"})",
             R"({"type":"join","code":"WXYZ-0123456789abcdef0123456789abcdef","name":"Al"})"}) {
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
       expect_turned_away(*c, "seat_held");
       auto d = t.client();
       d->send({{"type", "rejoin"}, {"token", std::string(32, 'a')}});
       expect_turned_away(*d, "no_such_token");
     }},
    {"more connections from one machine than its share",
     [](table_with_anna& t) {
       const std::size_t share = host::lobby_limits{}.per_address;
       std::vector<std::unique_ptr<table_client>> waiting;
       for (std::size_t i = 0; i < share; ++i)
         waiting.push_back(t.client(machine(2)));
       table_client one_more(t.host.net.port(), "", machine(2));
       EXPECT_FALSE(one_more.connect());
       for (auto& w : waiting) {
         w->send({{"type", "watch"}, {"code", "WXYZ"}});
         EXPECT_TRUE(w->message_of("table")) << "those within it still join";
       }
       auto other = t.client(machine(3));
       other->send({{"type", "watch"}, {"code", "WXYZ"}});
       EXPECT_TRUE(other->message_of("table")) << "another machine has its own share";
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
    expect_anna_plays(t);
  }
}

}  // namespace
}  // namespace hooves::testing

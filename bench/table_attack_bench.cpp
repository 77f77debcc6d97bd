// A table on 127.0.0.1 under the attacks a stranger on the network can make: how long a phone
// takes to be seated while sockets that never join and requests that crawl hold the lobby
// (and reconnect as soon as they are closed), and how much CPU the table spends while a seated
// phone sends moves as fast as it can. Measured, not held to a goal.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench_figures.h"
#include "host/server.h"
#include "hosted_table.h"

namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using clock_type = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A socket from a loopback address standing for another machine.
bool connect_from(tcp::socket& socket, const std::string& from, unsigned short port) {
  beast::error_code error;
  socket.open(tcp::v4(), error);
  if (!error) socket.bind({net::ip::make_address(from), 0}, error);
  if (!error) socket.connect({net::ip::make_address("127.0.0.1"), port}, error);
  return !error;
}

// A WebSocket handshake as the table's own page makes it.
bool handshake(websocket::stream<tcp::socket>& ws, unsigned short port) {
  const std::string host = "127.0.0.1:" + std::to_string(port);
  ws.set_option(websocket::stream_base::decorator([host](websocket::request_type& request) {
    request.set(beast::http::field::origin, "http://" + host);
  }));
  beast::error_code error;
  ws.handshake(host, "/socket", error);
  return !error;
}

// Attackers on threads of their own, each reconnecting as soon as the table closes it: sockets
// that never join and only answer pings, and requests that send a byte every half second.
class attack {
 public:
  attack(unsigned short port, int idle_sockets, int crawling_requests) {
    for (int i = 0; i < idle_sockets; ++i) {
      threads_.emplace_back(
          [this, port, i] { idle(port, "127.0.0." + std::to_string(2 + i / 8)); });
    }
    for (int i = 0; i < crawling_requests; ++i) {
      threads_.emplace_back(
          [this, port, i] { crawl(port, "127.0.0." + std::to_string(4 + i / 8)); });
    }
  }
  ~attack() {
    stop_ = true;
    {
      const std::lock_guard lock(mutex_);
      for (tcp::socket* s : open_) {
        beast::error_code ignored;
        s->shutdown(tcp::socket::shutdown_both, ignored);
      }
    }
    for (auto& t : threads_)
      t.join();
  }

 private:
  // A blocking read is ended by the attack's end through its socket.
  void hold(tcp::socket& socket) {
    const std::lock_guard lock(mutex_);
    open_.push_back(&socket);
  }
  void let_go(tcp::socket& socket) {
    const std::lock_guard lock(mutex_);
    std::erase(open_, &socket);
  }

  void idle(unsigned short port, const std::string& from) {
    while (!stop_) {
      net::io_context io;
      websocket::stream<tcp::socket> ws(io);
      if (!connect_from(ws.next_layer(), from, port) || !handshake(ws, port)) {
        std::this_thread::sleep_for(50ms);
        continue;
      }
      hold(ws.next_layer());
      // The read answers the table's pings until the table closes the socket.
      beast::flat_buffer buffer;
      beast::error_code error;
      if (!stop_) ws.read(buffer, error);
      let_go(ws.next_layer());
    }
  }

  void crawl(unsigned short port, const std::string& from) {
    const std::string request = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
    while (!stop_) {
      net::io_context io;
      tcp::socket socket(io);
      if (!connect_from(socket, from, port)) {
        std::this_thread::sleep_for(50ms);
        continue;
      }
      for (std::size_t i = 0; !stop_; ++i) {
        beast::error_code error;
        net::write(socket, net::buffer(request.substr(i % request.size(), 1)), error);
        char byte = 0;
        if (error || ::recv(socket.native_handle(), &byte, 1, MSG_DONTWAIT) == 0) break;
        for (int t = 0; t < 25 && !stop_; ++t)
          std::this_thread::sleep_for(20ms);
      }
    }
  }

  std::atomic<bool> stop_ = false;
  std::mutex mutex_;
  std::vector<tcp::socket*> open_;
  std::vector<std::thread> threads_;
};

// How long from a new connection to a phone's seat: the first time by its name, then back by
// the token the table gave it last, which each rejoin renews.
std::optional<double> phone_seated(unsigned short port, std::string& token) {
  const auto start = clock_type::now();
  net::io_context io;
  websocket::stream<tcp::socket> ws(io);
  if (!connect_from(ws.next_layer(), "127.0.0.1", port) || !handshake(ws, port)) {
    return std::nullopt;
  }
  const nlohmann::json hello =
      token.empty() ? nlohmann::json{{"type", "join"}, {"code", "BNCH"}, {"name", "Tess"}}
                    : nlohmann::json{{"type", "rejoin"}, {"token", token}};
  beast::error_code error;
  ws.write(net::buffer(hello.dump()), error);
  for (int messages = 0; !error && messages < 10; ++messages) {
    beast::flat_buffer buffer;
    ws.read(buffer, error);
    if (error || !ws.got_text()) continue;
    const auto said =
        nlohmann::json::parse(beast::buffers_to_string(buffer.data()), nullptr, false);
    if (!said.is_object() || said.value("type", "") != "seated") continue;
    const double ms = std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
    token = said.at("token").get<std::string>();
    // A goodbye, so that the seat is away at once for the next rejoin.
    ws.close(websocket::close_code::normal, error);
    return ms;
  }
  return std::nullopt;
}

// A phone takes its seat, and takes it back, while the lobby is held by 16 idle sockets and 16
// crawling requests (argument 1), or with nobody attacking (argument 0).
void phone_seated_under_attack(benchmark::State& state) {
  hosted_table table{13, {}};
  table.start();
  const bool attacked = state.range(0) != 0;
  std::unique_ptr<attack> attackers;
  if (attacked) attackers = std::make_unique<attack>(table.server_.port(), 16, 16);
  std::this_thread::sleep_for(500ms);
  std::vector<double> times;
  std::uint64_t refused = 0;
  std::string token;
  for (auto _ : state) {
    if (const auto ms = phone_seated(table.server_.port(), token)) {
      times.push_back(*ms);
    } else {
      ++refused;
    }
    // A moment apart, so that the attackers reconnect in between.
    std::this_thread::sleep_for(20ms);
  }
  if (!times.empty()) {
    state.counters["median_ms"] = percentile(times, 0.5);
    state.counters["p99_ms"] = percentile(times, 0.99);
  }
  state.counters["refused"] = static_cast<double>(refused);
}
BENCHMARK(phone_seated_under_attack)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

double cpu_seconds_of(std::thread& t) {
  clockid_t clock{};
  pthread_getcpuclockid(t.native_handle(), &clock);
  timespec used{};
  clock_gettime(clock, &used);
  return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

std::string flood_move(std::uint64_t n) {
  return n % 2 == 0 ? nlohmann::json{{"type", "ready"}, {"ready", n % 4 == 0}}.dump()
                    : nlohmann::json{{"type", "unit"},
                                     {"id", n},
                                     {"seat", 1},
                                     {"unit", n % 3 == 0 ? 10 : 2}}
                          .dump();
}

// A seated phone that sends Ready and unit moves as fast as its socket takes them, reading
// nothing, while another phone and five shared screens read along on a thread of their own.
// What the table's own threads spend is the process's CPU less the clients' threads.
void cpu_under_a_move_flood(benchmark::State& state) {
  hosted_table table{13, {}};
  table.start();
  const unsigned short port = table.server_.port();
  std::this_thread::sleep_for(300ms);

  net::io_context readers_io;
  std::vector<std::unique_ptr<websocket::stream<tcp::socket>>> readers;
  std::vector<std::unique_ptr<beast::flat_buffer>> buffers;
  std::atomic<std::uint64_t> read_messages = 0;
  for (int i = 0; i < 6; ++i) {
    auto ws = std::make_unique<websocket::stream<tcp::socket>>(readers_io);
    if (!connect_from(ws->next_layer(), "127.0.0.1", port) || !handshake(*ws, port)) {
      state.SkipWithError("a reader could not connect");
      return;
    }
    const nlohmann::json hello =
        i == 0 ? nlohmann::json{{"type", "join"}, {"code", "BNCH"}, {"name", "Bo"}}
               : nlohmann::json{{"type", "watch"}, {"code", "BNCH"}};
    ws->write(net::buffer(hello.dump()));
    readers.push_back(std::move(ws));
    buffers.push_back(std::make_unique<beast::flat_buffer>());
  }
  std::function<void(std::size_t)> read_one = [&](std::size_t i) {
    readers[i]->async_read(*buffers[i], [&, i](beast::error_code error, std::size_t) {
      if (error) return;
      ++read_messages;
      buffers[i]->consume(buffers[i]->size());
      read_one(i);
    });
  };
  for (std::size_t i = 0; i < readers.size(); ++i)
    read_one(i);
  std::thread readers_thread([&] { readers_io.run(); });

  net::io_context flood_io;
  websocket::stream<tcp::socket> flooder(flood_io);
  if (!connect_from(flooder.next_layer(), "127.0.0.1", port) || !handshake(flooder, port)) {
    state.SkipWithError("the flooding phone could not connect");
    return;
  }
  flooder.write(
      net::buffer(nlohmann::json{{"type", "join"}, {"code", "BNCH"}, {"name", "Anna"}}.dump()));
  std::this_thread::sleep_for(300ms);
  // Its writes wait whenever the table stops reading it: that is what the flood comes to.
  std::atomic<std::uint64_t> sent = 0;
  std::atomic<bool> stop = false;
  std::thread flood([&] {
    while (!stop) {
      beast::error_code error;
      flooder.write(net::buffer(flood_move(sent)), error);
      if (error) return;
      ++sent;
    }
  });

  double seconds = 0;
  double table_cpu = 0;
  const std::uint64_t sent_before = sent;
  for (auto _ : state) {
    const double process_before = process_cpu_seconds();
    const double clients_before = cpu_seconds_of(flood) + cpu_seconds_of(readers_thread);
    const auto start = clock_type::now();
    std::this_thread::sleep_for(2s);
    seconds += std::chrono::duration<double>(clock_type::now() - start).count();
    const double clients = cpu_seconds_of(flood) + cpu_seconds_of(readers_thread) - clients_before;
    table_cpu += process_cpu_seconds() - process_before - clients;
  }
  state.counters["moves_sent_per_s"] = static_cast<double>(sent - sent_before) / seconds;
  state.counters["table_cpu_ms_per_s"] = table_cpu * 1000.0 / seconds;
  state.counters["messages_read_per_s"] = static_cast<double>(read_messages) / seconds;

  stop = true;
  beast::error_code ignored;
  flooder.next_layer().shutdown(tcp::socket::shutdown_both, ignored);
  flood.join();
  net::post(readers_io, [&] {
    for (auto& r : readers)
      beast::get_lowest_layer(*r).close();
  });
  readers_thread.join();
}
BENCHMARK(cpu_under_a_move_flood)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();

// A table of 5 phones and 50 shared screens on 127.0.0.1: how long from a phone's move to every
// page updated, the changed cells at each shared screen and the new view at each phone (median
// and 99th percentile; the goal is under 20 ms at the 99th), the bytes every page is sent for
// one move, and how much CPU the table takes while nobody moves (the goal is none).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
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

constexpr int phones = 5;
constexpr int screens = 50;

// The table's limits set for one machine that plays every page.
hooves::host::server_options bench_options() {
  hooves::host::server_options o;
  o.most_screens = screens;
  // Every page connects from this one machine at once.
  o.lobby.per_address = o.lobby.in_all = phones + screens;
  // Its phone moves as fast as the pages are updated, faster than a hand.
  o.moves = {1e6, 1e6};
  return o;
}

// Every client on one thread of its own: each counts its updates, the frames of cells a shared
// screen is sent and the views a phone is sent, and the bytes of everything.
class crowd {
 public:
  explicit crowd(unsigned short port) {
    for (int i = 0; i < phones + screens; ++i) {
      auto c = std::make_unique<client>(io_);
      tcp::socket& socket = beast::get_lowest_layer(c->ws);
      socket.connect({net::ip::make_address("127.0.0.1"), port});
      socket.set_option(tcp::no_delay(true));
      const std::string host = "127.0.0.1:" + std::to_string(port);
      c->ws.set_option(websocket::stream_base::decorator([host](websocket::request_type& r) {
        r.set(beast::http::field::origin, "http://" + host);
      }));
      c->ws.handshake(host, "/socket");
      const nlohmann::json hello = i < phones ? nlohmann::json{{"type", "join"},
                                                               {"code", "BNCH"},
                                                               {"name", "P" + std::to_string(i)}}
                                              : nlohmann::json{{"type", "watch"}, {"code", "BNCH"}};
      c->ws.write(net::buffer(hello.dump()));
      c->phone = i < phones;
      clients_.push_back(std::move(c));
    }
    for (auto& c : clients_)
      read(*c);
    thread_ = std::thread([this] { io_.run(); });
  }
  ~crowd() {
    net::post(io_, [this] {
      for (auto& c : clients_)
        beast::get_lowest_layer(c->ws).close();
    });
    thread_.join();
  }

  // Sends a message as the given phone, from the crowd's thread.
  void send(int phone, std::string text) {
    net::post(io_, [this, phone, text = std::move(text)] {
      client& c = *clients_[static_cast<std::size_t>(phone)];
      c.ws.text(true);
      c.ws.write(net::buffer(text));
    });
  }

  // The updates each client has had so far.
  std::vector<std::uint64_t> frames() {
    const std::lock_guard lock(mutex_);
    std::vector<std::uint64_t> counts;
    for (auto& c : clients_)
      counts.push_back(c->frames);
    return counts;
  }
  std::uint64_t bytes() {
    const std::lock_guard lock(mutex_);
    std::uint64_t all = 0;
    for (auto& c : clients_)
      all += c->bytes;
    return all;
  }
  // Waits until every page the first phone's move changes has had an update more than it had:
  // the shared screens and that phone. The other phones see the same as before and are sent
  // nothing.
  bool wait_for_all(const std::vector<std::uint64_t>& seen, std::chrono::milliseconds most) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, most, [&] {
      for (std::size_t i = 0; i < clients_.size(); ++i) {
        if (clients_[i]->phone && i != 0) continue;
        if (clients_[i]->frames <= seen[i]) return false;
      }
      return true;
    });
  }

 private:
  struct client {
    explicit client(net::io_context& io) : ws(io) {}
    websocket::stream<tcp::socket> ws;
    beast::flat_buffer buffer;
    bool phone = false;
    std::uint64_t frames = 0;  // guarded by the crowd's mutex
    std::uint64_t bytes = 0;   // guarded by the crowd's mutex
  };

  void read(client& c) {
    c.ws.async_read(c.buffer, [this, &c](beast::error_code error, std::size_t size) {
      if (error) return;
      const bool text = c.ws.got_text();
      const bool update =
          c.phone ? text && beast::buffers_to_string(c.buffer.data()).find(R"("type":"table")") !=
                                std::string::npos
                  : !text;
      {
        const std::lock_guard lock(mutex_);
        c.bytes += size;
        if (update) ++c.frames;
      }
      if (update) changed_.notify_all();
      c.buffer.consume(c.buffer.size());
      read(c);
    });
  }

  net::io_context io_;
  std::vector<std::unique_ptr<client>> clients_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
};

std::string unit_move(int id, int unit) {
  return nlohmann::json{{"type", "unit"}, {"id", id}, {"seat", 1}, {"unit", unit}}.dump();
}

void phone_move_to_every_page(benchmark::State& state) {
  hosted_table table{11, bench_options()};
  table.start();
  crowd everyone(table.server_.port());
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  // The first phone changes its unit back and forth: the winnings panel and its view change.
  std::vector<double> latencies;
  std::uint64_t bytes = 0;
  int id = 0;
  for (auto _ : state) {
    const std::vector<std::uint64_t> seen = everyone.frames();
    const std::uint64_t bytes_before = everyone.bytes();
    const auto moved = clock_type::now();
    ++id;
    everyone.send(0, unit_move(id, id % 2 == 0 ? 2 : 10));
    if (!everyone.wait_for_all(seen, std::chrono::seconds(5))) {
      state.SkipWithError("a page was never updated");
      return;
    }
    latencies.push_back(
        std::chrono::duration<double, std::milli>(clock_type::now() - moved).count());
    // The answer and the views a move brings may still be on their way: a moment for them.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    bytes += everyone.bytes() - bytes_before;
  }
  state.counters["median_ms"] = percentile(latencies, 0.5);
  state.counters["p99_ms"] = percentile(latencies, 0.99);
  state.counters["bytes_per_move"] =
      static_cast<double>(bytes) / static_cast<double>(latencies.size());

  // Nobody moves for a second: the table should not spend CPU meanwhile.
  const double before = process_cpu_seconds();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  state.counters["idle_cpu_ms_per_s"] = (process_cpu_seconds() - before) * 1000.0;
}
BENCHMARK(phone_move_to_every_page)->Iterations(500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

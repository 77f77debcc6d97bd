#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "betting/move_taker.h"
#include "game/game.h"
#include "host/server.h"
#include "host/table.h"
#include "host/table_front.h"
#include "platform/cp437.h"
#include "platform/headless.h"
#include "platform/move_inbox.h"
#include "platform/platform_error.h"
#include "platform/queued_keyboard.h"
#include "saving/player_names.h"
#include "shell/play.h"
#include "shell/race_pick.h"

namespace hooves::testing {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using json = nlohmann::json;
using namespace std::chrono_literals;

// How long a test waits for something that should come at once.
inline constexpr auto patience = 5s;

// Waits on a condition guarded by a mutex, for at most the test's patience.
template <typename ready>
bool wait_for(std::mutex& mutex, std::condition_variable& changed, ready is_ready,
              std::chrono::milliseconds most = patience) {
  std::unique_lock lock(mutex);
  return changed.wait_for(lock, most, is_ready);
}

// A cell as a page sees it: the glyph and the attribute.
struct page_cell {
  char32_t glyph = U' ';
  std::uint8_t attribute = 7;
  friend bool operator==(const page_cell&, const page_cell&) = default;
};

inline std::vector<page_cell> page_cells_of(const std::vector<platform::cell>& cells) {
  std::vector<page_cell> shown;
  for (const platform::cell& c : cells)
    shown.push_back({platform::cp437_to_unicode(c.character), c.attribute});
  return shown;
}

// A phone or a shared screen as the page would be: a WebSocket client on a thread of its own
// that keeps its copy of the screen from the cells it is sent and every text message.
class table_client {
 public:
  // From 127.0.0.1, or another loopback address ("127.0.0.2"), as another machine would.
  explicit table_client(unsigned short port, std::string origin = "", std::string from = "")
      : port_(port), origin_(std::move(origin)), from_(std::move(from)), screen_(640) {}
  ~table_client() { drop(); }
  table_client(const table_client&) = delete;
  table_client& operator=(const table_client&) = delete;

  // False when the server would not take the connection.
  bool connect() {
    beast::error_code error;
    tcp::socket& socket = beast::get_lowest_layer(ws_);
    if (!from_.empty()) {
      socket.open(tcp::v4(), error);
      if (!error) socket.bind({net::ip::make_address(from_), 0}, error);
    }
    if (!error) socket.connect({net::ip::make_address("127.0.0.1"), port_}, error);
    if (error) return false;
    const std::string host = "127.0.0.1:" + std::to_string(port_);
    const std::string origin = origin_.empty() ? "http://" + host : origin_;
    ws_.set_option(websocket::stream_base::decorator([origin](websocket::request_type& request) {
      request.set(beast::http::field::origin, origin);
    }));
    ws_.handshake(host, "/socket", error);
    if (error) return false;
    ws_.read_message_max(std::size_t{64} * 1024 * 1024);
    read_next();
    reader_ = std::thread([this] { io_.run(); });
    return true;
  }

  void send_text(const std::string& text) { write_message(true, text); }
  void send(const json& message) { send_text(message.dump()); }
  void send_binary(const std::string& bytes) { write_message(false, bytes); }
  // Raw bytes straight onto the socket, below the WebSocket framing.
  void send_raw(const std::string& bytes) {
    on_client_thread([this, bytes](auto done) {
      beast::error_code ignored;
      net::write(beast::get_lowest_layer(ws_), net::buffer(bytes), ignored);
      done->set_value();
    });
  }

  // Cuts the connection without a goodbye, as a phone that loses the network.
  void drop() {
    beast::error_code ignored;
    if (reader_.joinable()) {
      on_client_thread([this](auto done) {
        beast::error_code not_connected;
        beast::get_lowest_layer(ws_).shutdown(tcp::socket::shutdown_both, not_connected);
        done->set_value();
      });
      working_.reset();
      reader_.join();
    }
    beast::get_lowest_layer(ws_).close(ignored);
  }

  // The first text message of a type from the n-th on, waiting for it.
  std::optional<json> message_of(const std::string& type, std::size_t from = 0) {
    std::optional<json> found;
    wait_for(mutex_, changed_, [&] {
      for (std::size_t i = from; i < texts_.size(); ++i) {
        if (texts_[i].value("type", "") == type) {
          found = texts_[i];
          return true;
        }
      }
      return closed_;
    });
    return found;
  }
  // The first text message of a type whose field has the value, waiting for it.
  std::optional<json> message_with(const std::string& type, const std::string& field,
                                   const json& value) {
    std::optional<json> found;
    wait_for(mutex_, changed_, [&] {
      for (const json& text : texts_) {
        if (text.value("type", "") == type && text.contains(field) && text.at(field) == value) {
          found = text;
          return true;
        }
      }
      return closed_;
    });
    return found;
  }
  std::optional<json> last_of(const std::string& type) {
    const std::lock_guard lock(mutex_);
    for (auto m = texts_.rbegin(); m != texts_.rend(); ++m) {
      if (m->value("type", "") == type) return *m;
    }
    return std::nullopt;
  }
  std::size_t texts() {
    const std::lock_guard lock(mutex_);
    return texts_.size();
  }
  bool wait_closed(std::chrono::milliseconds most = patience) {
    return wait_for(
        mutex_, changed_, [&] { return closed_; }, most);
  }
  bool closed() {
    const std::lock_guard lock(mutex_);
    return closed_;
  }
  // Whether its copy comes to equal these cells and cursor.
  bool shows(const std::vector<page_cell>& cells, int cursor) {
    return wait_for(mutex_, changed_, [&] { return screen_ == cells && cursor_ == cursor; });
  }
  std::uint64_t frames() {
    const std::lock_guard lock(mutex_);
    return frames_;
  }

 private:
  // The stream is used on the client's own thread only: a WebSocket stream answers pings and
  // closes from within its reads, so a write from another thread would race them.
  template <typename work>
  void on_client_thread(work w) {
    auto done = std::make_shared<std::promise<void>>();
    net::post(io_, [w = std::move(w), done]() mutable { w(done); });
    done->get_future().wait_for(patience);
  }

  void write_message(bool text, const std::string& bytes) {
    if (!reader_.joinable()) return;
    on_client_thread([this, text, kept = std::make_shared<std::string>(bytes)](auto done) {
      ws_.text(text);
      ws_.async_write(net::buffer(*kept),
                      [done, kept](beast::error_code, std::size_t) { done->set_value(); });
    });
  }

  void read_next() {
    ws_.async_read(buffer_, [this](beast::error_code error, std::size_t) {
      const std::lock_guard lock(mutex_);
      if (error) {
        closed_ = true;
        changed_.notify_all();
        return;
      }
      const std::string bytes = beast::buffers_to_string(buffer_.data());
      buffer_.consume(buffer_.size());
      if (ws_.got_text()) {
        texts_.push_back(json::parse(bytes));
      } else {
        paint(bytes);
      }
      changed_.notify_all();
      read_next();
    });
  }

  void paint(const std::string& bytes) {
    std::vector<std::uint32_t> words(bytes.size() / 4);
    for (std::size_t i = 0; i < words.size(); ++i) {
      for (std::size_t b = 0; b < 4; ++b) {
        words[i] |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i * 4 + b]))
                    << (8 * b);
      }
    }
    cursor_ = static_cast<int>(words.at(0));
    for (std::size_t i = 1; i + 1 < words.size(); i += 2) {
      page_cell& cell = screen_.at(words[i] & 1023);
      cell.attribute = static_cast<std::uint8_t>((words[i] >> 10) & 255);
      cell.glyph = static_cast<char32_t>(words[i + 1]);
    }
    ++frames_;
  }

  net::io_context io_;
  net::executor_work_guard<net::io_context::executor_type> working_{io_.get_executor()};
  websocket::stream<tcp::socket> ws_{io_};
  beast::flat_buffer buffer_;
  unsigned short port_;
  std::string origin_;
  std::string from_;
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<json> texts_;
  std::vector<page_cell> screen_;
  int cursor_ = -2;
  std::uint64_t frames_ = 0;
  bool closed_ = false;
};

// The host's keyboard in a test: keys pushed by the test, and a way to wait until the game has
// taken them all and waits again.
class idle_keyboard final : public platform::queued_keyboard {
 public:
  void close() {
    const std::lock_guard lock(mutex_);
    closed_ = true;
  }
  std::uint64_t waits() {
    const std::lock_guard lock(mutex_);
    return waits_;
  }
  // Waits until the game has waited for a key more than `after` times, then a moment more so
  // that the strokes of one phone key (a few at once) have all been taken.
  bool settled_after(std::uint64_t after) {
    if (!wait_for(mutex_, changed_, [&] { return waits_ > after && idle_; })) return false;
    for (;;) {
      const std::uint64_t seen = waits();
      std::this_thread::sleep_for(30ms);
      const std::lock_guard lock(mutex_);
      if (waits_ == seen && idle_) return true;
    }
  }

 protected:
  void await_strokes() override {
    {
      const std::lock_guard lock(mutex_);
      ++waits_;
      idle_ = true;
      changed_.notify_all();
    }
    while (!wait_for_push(20ms)) {
      const std::lock_guard lock(mutex_);
      if (closed_) throw platform::input_closed("the test is over");
    }
    const std::lock_guard lock(mutex_);
    idle_ = false;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::uint64_t waits_ = 0;
  bool idle_ = false;
  bool closed_ = false;
};

// A game hosted headless on 127.0.0.1: its own thread plays it from the start, its keyboard is
// pushed to by the test, the phones' moves reach it between keys, its screen is served to every
// shared screen.
struct hosted_game {
  // The secret of the QR code's link, beside the code WXYZ.
  static constexpr const char* link_secret = "0123456789ABCDEF0123456789ABCDEF";

  explicit hosted_game(std::size_t most_screens = 16, std::uint64_t seed = 7)
      : random(seed),
        seats("WXYZ", {}, moves, countdown),
        front(screen, keys, pace, net, seats),
        net(seats, options(most_screens)) {
    files.files["QUIRTEL.HLP"] = "The help.\n";
    g.phases = &seats;
    taker.take_over();
    moves.on_posted([this] { keys.nudge(); });
    seats.on_race_due([this] {
      race_due = true;
      keys.nudge();
    });
    front.between_keys([this] {
      taker.apply_waiting();
      if (race_due.exchange(false) && taker.phase() == platform::game_phase::main_menu) {
        for (const platform::key_stroke& key : shell::keys_to_run_race())
          keys.push(key);
      }
    });
  }
  ~hosted_game() { finish(); }

  static host::server_options options(std::size_t most) {
    host::server_options o;
    o.address = "127.0.0.1";
    o.port = 0;
    o.most_screens = most;
    o.join_address = "http://127.0.0.1/";
    o.link_secret = link_secret;
    o.check_name = saving::screen_name;  // as the program checks names
    return o;
  }

  void start() {
    ASSERT_TRUE(net.start());
    player = std::thread([this] {
      try {
        shell::play_new_game(g);
      } catch (const platform::input_closed&) {
      }
      front.show_now();
    });
  }
  void finish() {
    keys.close();
    if (player.joinable()) player.join();
    net.stop();
  }

  // What the pages should show while the game waits.
  std::vector<page_cell> cells() const { return page_cells_of(screen.cells()); }
  int cursor() const {
    return screen.cursor().row * platform::screen_columns + screen.cursor().column;
  }

  platform::text_screen screen;
  idle_keyboard keys;
  platform::scripted_random random;
  platform::memory_file_reader files;
  platform::counting_pacer pace;
  // The race's countdown, short for a test.
  static constexpr std::chrono::milliseconds countdown{300};

  platform::move_inbox moves;
  std::atomic<bool> race_due = false;
  host::table seats;
  host::table_front front;
  host::server net;
  game g{{screen, front, random, files, front}};
  betting::move_taker taker{g, moves, seats};
  std::thread player;
};

}  // namespace hooves::testing

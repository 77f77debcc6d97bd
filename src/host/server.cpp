#include "host/server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cstring>
#include <deque>
#include <map>
#include <thread>
#include <type_traits>
#include <variant>

#include "host/code_guard.h"
#include "host/messages.h"
#include "host/pages.h"
#include "host/qr_code.h"
#include "web/painted_cells.h"

namespace hooves::host {

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

constexpr auto http_timeout = std::chrono::seconds(30);
constexpr std::size_t largest_request_header = std::size_t{8} * 1024;
constexpr std::size_t largest_request_body = 1024;
// A page that falls this far behind the game is dropped rather than kept waiting for.
constexpr std::size_t most_unsent_messages = 256;
constexpr std::string_view socket_target = "/socket";
constexpr auto silent_page_timeout = std::chrono::seconds(20);
// How long the goodbyes may take when the server stops.
constexpr auto stopping_time = std::chrono::milliseconds(500);

struct hub;

// Beast has its own string view.
std::string_view view_of(beast::string_view text) {
  return {text.data(), text.size()};
}
beast::string_view beast_view(std::string_view text) {
  return {text.data(), text.size()};
}

// One slot of the connections allowed at once, held as long as the connection lives.
class connection_slot {
 public:
  connection_slot(std::shared_ptr<hub> h, std::size_t hub::*count);
  ~connection_slot();
  connection_slot(const connection_slot&) = delete;
  connection_slot& operator=(const connection_slot&) = delete;
  hub& owner() { return *hub_; }
  std::shared_ptr<hub> owner_shared() const { return hub_; }

 private:
  std::shared_ptr<hub> hub_;
  std::size_t hub::*count_;
};

class socket_session;

// What the io thread keeps: everyone joined, the last frame shown, the join-code guard.
struct hub {
  hub(table& t, server_options o) : seats(t), options(std::move(o)) {
    if (const auto code = qr_code_of(options.join_address)) qr_image = qr_svg(*code);
  }

  table& seats;
  server_options options;
  code_guard guard;
  // Page loads and WebSockets are counted apart: a phone loading its page never takes a
  // player's place, and each has the same limit.
  std::size_t page_connections = 0;
  std::size_t socket_connections = 0;
  std::uint64_t next_id = 1;
  std::map<std::uint64_t, std::shared_ptr<socket_session>> joined;
  std::vector<screen::cell> shown_cells;
  int shown_cursor = -1;
  bool stopping = false;
  std::string qr_image;

  void show(const frame& shown);
  void tell_everyone();
  // A copy of the list: sending may drop a session from it.
  std::vector<std::shared_ptr<socket_session>> everyone() const {
    std::vector<std::shared_ptr<socket_session>> sessions;
    for (const auto& [id, session] : joined)
      sessions.push_back(session);
    return sessions;
  }
  std::shared_ptr<const std::string> whole_screen() const;
};

connection_slot::connection_slot(std::shared_ptr<hub> h, std::size_t hub::*count)
    : hub_(std::move(h)), count_(count) {
  ++((*hub_).*count_);
}

connection_slot::~connection_slot() {
  --((*hub_).*count_);
}

// The cursor, then the cells as the page's painter takes them, as little-endian 32-bit words.
std::shared_ptr<const std::string> frame_message(int cursor,
                                                 const std::vector<web::painted_cell>& cells) {
  std::vector<std::uint32_t> words{static_cast<std::uint32_t>(cursor)};
  const std::vector<std::uint32_t> painted = web::page_words(cells);
  words.insert(words.end(), painted.begin(), painted.end());
  auto bytes = std::make_shared<std::string>(words.size() * sizeof(std::uint32_t), '\0');
  for (std::size_t i = 0; i < words.size(); ++i) {
    for (std::size_t b = 0; b < sizeof(std::uint32_t); ++b) {
      (*bytes)[i * 4 + b] = static_cast<char>((words[i] >> (8 * b)) & 0xFF);
    }
  }
  return bytes;
}

struct outgoing {
  std::shared_ptr<const std::string> bytes;
  bool binary = false;
};

// A phone or a shared screen on its WebSocket. It is nobody until it has joined with the code
// or a seat's token; a message it may not send closes it.
class socket_session : public std::enable_shared_from_this<socket_session> {
 public:
  socket_session(beast::tcp_stream&& stream, std::unique_ptr<connection_slot> slot)
      : ws_(std::move(stream)), slot_(std::move(slot)), id_(slot_->owner().next_id++) {
    beast::error_code ignored;
    const auto remote = beast::get_lowest_layer(ws_).socket().remote_endpoint(ignored);
    address_ = remote.address().to_string();
  }

  void accept(const http::request<http::string_body>& request) {
    beast::get_lowest_layer(ws_).expires_never();
    // A phone that drops off the network without a goodbye frees its seat for its token soon.
    websocket::stream_base::timeout timeouts =
        websocket::stream_base::timeout::suggested(beast::role_type::server);
    timeouts.idle_timeout = silent_page_timeout;
    timeouts.keep_alive_pings = true;
    ws_.set_option(timeouts);
    ws_.read_message_max(longest_message);
    ws_.async_accept(request, [self = shared_from_this()](beast::error_code error) {
      if (error) return;
      self->read();
    });
  }

  void send(std::shared_ptr<const std::string> bytes, bool binary) {
    if (closing_) return;
    if (unsent_.size() >= most_unsent_messages) {
      close(websocket::close_code::try_again_later);
      return;
    }
    unsent_.push_back({std::move(bytes), binary});
    if (unsent_.size() == 1) write_next();
  }

  bool watching() const { return role_ == role::watcher; }

  // Ends the connection: a goodbye frame if the socket still takes one.
  void close(websocket::close_code why) {
    if (closing_) return;
    closing_ = true;
    leave();
    ws_.async_close(why, [self = shared_from_this()](beast::error_code) {});
  }

 private:
  enum class role { nobody, phone, watcher };

  hub& owner() { return slot_->owner(); }

  void read() {
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code error, std::size_t) {
      self->on_read(error);
    });
  }

  void on_read(beast::error_code error) {
    if (error) {
      leave();
      return;
    }
    if (!ws_.got_text()) {
      close(websocket::close_code::policy_error);
      return;
    }
    const std::string text = beast::buffers_to_string(buffer_.data());
    buffer_.consume(buffer_.size());
    const std::optional<message> heard = read_message(text);
    if (!heard || !take(*heard)) {
      close(websocket::close_code::policy_error);
      return;
    }
    if (!closing_) read();
  }

  // Refuses a join or a rejoin, which closes the connection.
  bool turn_away(std::string_view why) {
    send(std::make_shared<const std::string>(refused_text(why)), false);
    close(websocket::close_code::policy_error);
    return true;
  }

  void tell(std::string_view why) {
    if (!why.empty()) send(std::make_shared<const std::string>(refused_text(why)), false);
  }

  // A wrong code or token counts against the address; too many in a minute and it is not heard.
  bool may_try() { return owner().guard.may_try(address_, std::chrono::steady_clock::now()); }
  void wrong_try() { owner().guard.wrong_try(address_, std::chrono::steady_clock::now()); }

  void seated(const seat_claim& claim) {
    role_ = role::phone;
    seat_ = claim.number;
    join_everyone();
    send(std::make_shared<const std::string>(owner().seats.seated_text(claim)), false);
  }

  void join_everyone() {
    owner().joined[id_] = shared_from_this();
    send(owner().whole_screen(), true);
  }

  bool take(const message& heard) {
    return std::visit([this](const auto& m) { return take_one(m); }, heard);
  }

  // Whether the code lets the page in; a wrong one counts against the address and turns the
  // page away.
  bool admitted(const std::string& code) {
    if (!may_try()) return !turn_away("too many wrong codes: wait a minute");
    if (code == owner().seats.join_code()) return true;
    wrong_try();
    return !turn_away("that is not the table's code");
  }

  bool take_one(const join_message& m) {
    if (role_ != role::nobody) return false;
    if (!admitted(m.code)) return true;
    std::string fault;
    const std::optional<std::string> name =
        owner().options.check_name ? owner().options.check_name(m.name, fault) : m.name;
    if (!name) return turn_away(fault);
    const seat_claim claim = owner().seats.join(*name);
    if (!claim.refusal.empty()) return turn_away(claim.refusal);
    seated(claim);
    return true;
  }

  bool take_one(const rejoin_message& m) {
    if (role_ != role::nobody) return false;
    if (!may_try()) return turn_away("too many wrong codes: wait a minute");
    const seat_claim claim = owner().seats.rejoin(m.token);
    if (!claim.refusal.empty()) {
      wrong_try();
      return turn_away(claim.refusal);
    }
    seated(claim);
    return true;
  }

  bool take_one(const watch_message& m) {
    if (role_ != role::nobody) return false;
    if (!admitted(m.code)) return true;
    role_ = role::watcher;
    join_everyone();
    send(std::make_shared<const std::string>(owner().seats.status_text(true)), false);
    return true;
  }

  bool take_one(const key_message& m) {
    if (role_ != role::phone) return false;
    tell(owner().seats.phone_key(seat_, m.key));
    return true;
  }

  bool take_one(const ready_message& m) {
    if (role_ != role::phone) return false;
    owner().seats.set_ready(seat_, m.ready);
    return true;
  }

  bool take_one(const run_message&) {
    if (role_ != role::phone) return false;
    tell(owner().seats.phone_run(seat_));
    return true;
  }

  void write_next() {
    const outgoing& next = unsent_.front();
    ws_.binary(next.binary);
    ws_.async_write(net::buffer(*next.bytes),
                    [self = shared_from_this()](beast::error_code error, std::size_t) {
                      self->unsent_.pop_front();
                      if (error) {
                        self->unsent_.clear();
                        self->leave();
                        return;
                      }
                      if (!self->unsent_.empty()) self->write_next();
                    });
  }

  // The seat waits for its token; the page is shown nothing more.
  void leave() {
    if (left_) return;
    left_ = true;
    owner().joined.erase(id_);
    if (role_ == role::phone) owner().seats.leave(seat_);
  }

  websocket::stream<beast::tcp_stream> ws_;
  std::unique_ptr<connection_slot> slot_;
  std::uint64_t id_;
  std::string address_;
  beast::flat_buffer buffer_;
  std::deque<outgoing> unsent_;
  role role_ = role::nobody;
  int seat_ = 0;
  bool closing_ = false;
  bool left_ = false;
};

void hub::show(const frame& shown) {
  const bool first = shown_cells.empty();
  const std::vector<web::painted_cell> changed = web::changed_cells(shown_cells, shown.cells);
  if (!first && changed.empty() && shown.cursor == shown_cursor) return;
  shown_cells = shown.cells;
  shown_cursor = shown.cursor;
  const auto bytes = frame_message(shown.cursor, changed);
  for (const auto& session : everyone())
    session->send(bytes, true);
}

std::shared_ptr<const std::string> hub::whole_screen() const {
  return frame_message(shown_cursor, web::changed_cells({}, shown_cells));
}

void hub::tell_everyone() {
  const auto phones = std::make_shared<const std::string>(seats.status_text(false));
  const auto screens = std::make_shared<const std::string>(seats.status_text(true));
  for (const auto& session : everyone()) {
    session->send(session->watching() ? screens : phones, false);
  }
}

bool same_origin(const http::request<http::string_body>& request) {
  const auto origin = request.find(http::field::origin);
  const auto host = request.find(http::field::host);
  if (origin == request.end() || host == request.end()) return false;
  return view_of(origin->value()) == "http://" + std::string(view_of(host->value()));
}

// An HTTP connection: the game's pages from memory, or the upgrade to a WebSocket.
class http_session : public std::enable_shared_from_this<http_session> {
 public:
  http_session(tcp::socket&& socket, std::unique_ptr<connection_slot> slot)
      : stream_(std::move(socket)), slot_(std::move(slot)) {}

  void read() {
    parser_.emplace();
    parser_->header_limit(largest_request_header);
    parser_->body_limit(largest_request_body);
    stream_.expires_after(http_timeout);
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code error, std::size_t) {
                       self->on_read(error);
                     });
  }

 private:
  void on_read(beast::error_code error) {
    if (error) return;
    http::request<http::string_body> request = parser_->release();
    if (websocket::is_upgrade(request)) {
      if (view_of(request.target()) != socket_target || !same_origin(request) ||
          slot_->owner().stopping) {
        respond(request, http::status::forbidden, "text/plain", "Not this way.\n");
        return;
      }
      hub& owner = slot_->owner();
      if (owner.socket_connections >= owner.options.most_connections) {
        respond(request, http::status::service_unavailable, "text/plain", "The table is full.\n");
        return;
      }
      std::make_shared<socket_session>(
          std::move(stream_),
          std::make_unique<connection_slot>(slot_->owner_shared(), &hub::socket_connections))
          ->accept(request);
      return;
    }
    if (request.method() != http::verb::get && request.method() != http::verb::head) {
      respond(request, http::status::method_not_allowed, "text/plain", "Only pages here.\n");
      return;
    }
    if (request.target() == "/qr.svg") {
      respond(request, http::status::ok, "image/svg+xml", slot_->owner().qr_image);
      return;
    }
    const page_file* page = find_page(view_of(request.target()));
    if (!page) {
      respond(request, http::status::not_found, "text/plain", "No such page.\n");
      return;
    }
    respond(request, http::status::ok, page->content_type, page->body);
  }

  void respond(const http::request<http::string_body>& request, http::status status,
               std::string_view type, std::string_view body) {
    auto response = std::make_shared<http::response<http::string_body>>(status, request.version());
    response->set(http::field::content_type, beast_view(type));
    response->set(http::field::cache_control, "no-store");
    response->set("X-Content-Type-Options", "nosniff");
    response->set("Content-Security-Policy",
                  "default-src 'self'; connect-src 'self'; img-src 'self'; frame-ancestors 'none'");
    // Each page is one request: a connection never waits on for another.
    response->keep_alive(false);
    if (request.method() != http::verb::head) response->body() = std::string(body);
    response->prepare_payload();
    http::async_write(stream_, *response,
                      [self = shared_from_this(), response](beast::error_code error, std::size_t) {
                        if (error) return;
                        beast::error_code ignored;
                        self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
                      });
  }

  beast::tcp_stream stream_;
  std::unique_ptr<connection_slot> slot_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
};

}  // namespace

struct server::impl {
  impl(table& seats, server_options options)
      : state(std::make_shared<hub>(seats, std::move(options))) {}

  void accept() {
    acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
      if (error) return;  // closed: the server stops
      if (state->page_connections >= state->options.most_connections || state->stopping) {
        beast::error_code ignored;
        socket.close(ignored);
      } else {
        std::make_shared<http_session>(
            std::move(socket), std::make_unique<connection_slot>(state, &hub::page_connections))
            ->read();
      }
      accept();
    });
  }

  net::io_context io{1};
  tcp::acceptor acceptor{io};
  std::shared_ptr<hub> state;
  std::thread thread;
  unsigned short port = 0;
  bool running = false;
};

server::server(table& seats, server_options options)
    : impl_(std::make_unique<impl>(seats, std::move(options))) {}

server::~server() {
  stop();
}

std::string server::start() {
  beast::error_code error;
  const net::ip::address address = net::ip::make_address(impl_->state->options.address, error);
  if (error) return "'" + impl_->state->options.address + "' is not an IP address";
  const tcp::endpoint endpoint(address, impl_->state->options.port);
  impl_->acceptor.open(endpoint.protocol(), error);
  if (!error) impl_->acceptor.set_option(net::socket_base::reuse_address(true), error);
  if (!error) impl_->acceptor.bind(endpoint, error);
  if (!error) impl_->acceptor.listen(net::socket_base::max_listen_connections, error);
  if (error) return error.message();
  impl_->port = impl_->acceptor.local_endpoint().port();
  impl_->state->seats.on_change(
      [this] { net::post(impl_->io, [state = impl_->state] { state->tell_everyone(); }); });
  impl_->accept();
  impl_->running = true;
  impl_->thread = std::thread([this] { impl_->io.run(); });
  return "";
}

unsigned short server::port() const {
  return impl_->port;
}

void server::stop() {
  if (!impl_->running) return;
  impl_->running = false;
  impl_->state->seats.on_change(nullptr);
  net::post(impl_->io, [this] {
    impl_->state->stopping = true;
    beast::error_code ignored;
    impl_->acceptor.close(ignored);
    for (const auto& session : impl_->state->everyone()) {
      session->close(websocket::close_code::going_away);
    }
    // The goodbyes have a moment to go out; whatever is still open then is cut off.
    auto done = std::make_shared<net::steady_timer>(impl_->io, stopping_time);
    done->async_wait([this, done](beast::error_code) { impl_->io.stop(); });
  });
  impl_->thread.join();
  impl_->state->joined.clear();
}

void server::show(frame shown) {
  net::post(impl_->io, [state = impl_->state, shown = std::move(shown)] { state->show(shown); });
}

}  // namespace hooves::host

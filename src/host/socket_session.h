#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "host/hub.h"
#include "host/messages.h"

namespace hooves::host {

// A message waiting its turn on the socket.
struct outgoing {
  std::shared_ptr<const std::string> bytes;
  bool binary = false;
};

// A phone or a shared screen on its WebSocket. It is nobody until it has joined with the code
// or a seat's token; a message it may not send closes it.
class socket_session : public std::enable_shared_from_this<socket_session> {
 public:
  socket_session(beast::tcp_stream&& stream, std::unique_ptr<connection_slot> slot);
  // Takes the upgrade request and starts reading.
  void accept(const http::request<http::string_body>& request);
  // Queues a message after those not yet sent; a page too far behind is closed.
  void send(std::shared_ptr<const std::string> bytes, bool binary);
  bool watching() const { return role_ == role::watcher; }
  // The seat of a phone, 1 to 5; 0 for a shared screen.
  int seat() const { return seat_; }

  // Ends the connection: a goodbye frame if the socket still takes one.
  void close(websocket::close_code why);

 private:
  enum class role { nobody, phone, watcher };
  hub& owner() { return slot_->owner(); }

  void read();
  void on_read(beast::error_code error);

  // Refuses a join or a rejoin, which closes the connection.
  bool turn_away(std::string_view why);
  void tell(std::string_view why);

  // A wrong code or token counts against the address; too many in a minute and it is not heard.
  bool may_try();
  void wrong_try();
  void seated(const seat_claim& claim);
  void join_everyone();
  bool take(const message& heard);

  // Whether the code lets the page in; a wrong one counts against the address and turns the
  // page away.
  bool admitted(const std::string& code);
  bool take_one(const join_message& m);
  bool take_one(const rejoin_message& m);
  bool take_one(const watch_message& m);
  bool take_one(const ready_message& m);
  bool take_one(const move_message& m);
  void write_next();

  // The seat waits for its token; the page is shown nothing more.
  void leave();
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

}  // namespace hooves::host

#pragma once

#include <boost/asio/steady_timer.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "host/hub.h"
#include "host/messages.h"
#include "host/outbox.h"

namespace hooves::host {

// A phone or a shared screen on its WebSocket. It is nobody until it has joined with the code
// or a seat's token, which it must do soon; a message it may not send closes it. It is sent
// the newest of what it shows, one message at a time, and is closed only when it reads nothing
// and answers no ping for a while.
class socket_session : public std::enable_shared_from_this<socket_session> {
 public:
  socket_session(beast::tcp_stream&& stream, std::unique_ptr<connection_slot> slot);
  // Takes the upgrade request and starts reading.
  void accept(const http::request<http::string_body>& request);
  // The screen's change since the frame before it, for a shared screen.
  void send_change(std::shared_ptr<const std::string> change);
  // The whole screen, for a shared screen that has just come.
  void send_whole_screen();
  // The newest table or seat state (news::table, news::seat), which replaces one not yet sent,
  // or an answer to the page's own message (news::answer).
  void send(news kind, std::shared_ptr<const std::string> text);
  bool watching() const { return role_ == role::watcher; }
  // The seat of a phone, 1 to 5; 0 for a shared screen.
  int seat() const { return seat_; }
  // Whether a phone still has its seat: the host may have freed it.
  bool seated_still();
  // The host has freed the phone's seat: it is told so and closed, and the seat is left as the
  // host left it.
  void seat_freed();

  // Ends the connection: nothing more is sent but a goodbye frame, after the message on its
  // way, if the socket still takes one; a socket that takes nothing is cut off soon after.
  void close(websocket::close_code why);

 private:
  enum class role { nobody, phone, watcher };
  hub& owner() { return slot_->owner(); }

  void read();
  void on_read(beast::error_code error);
  // Whether a seated phone's message is within its seat's rate; past it, the message is
  // answered "too fast" and not taken, and the phone is not read for a moment.
  bool within_rate(const message& heard);
  void read_later();

  // Refuses a join, a rejoin or a watch with a refused_text, which closes the connection.
  bool turn_away(std::string refused);

  // The last words before the goodbye: a refusal.
  void close_after(std::shared_ptr<const std::string> last_words, websocket::close_code why);
  // Closes the socket itself, with no goodbye.
  void cut();
  // The page has joined: it leaves the lobby and its deadline.
  void let_in();

  // A wrong code or token counts against the address; too many in a minute and it is not heard.
  bool may_try();
  // Whether the page may be told more of the table: the shared screens have a limit.
  bool room_for_a_screen();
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
  bool take_one(const continue_message&);
  bool take_one(const give_up_message&);
  // Writes the next message, or the goodbye once closing, unless a write is on its way.
  void write_next();

  // The seat waits for its token; the page is shown nothing more.
  void leave();
  websocket::stream<beast::tcp_stream> ws_;
  std::unique_ptr<connection_slot> slot_;
  std::uint64_t id_;
  std::string address_;
  beast::flat_buffer buffer_;
  outbox outbox_;
  // The message on its way: one at a time.
  std::shared_ptr<const std::string> writing_;
  std::shared_ptr<const std::string> last_words_;
  // The join's deadline, then the goodbye's.
  net::steady_timer deadline_;
  // A write that takes this long finds a page that reads nothing.
  net::steady_timer stalled_;
  // A phone past its rate is read again when this ends.
  net::steady_timer resume_;
  websocket::close_code why_closing_ = websocket::close_code::normal;
  role role_ = role::nobody;
  int seat_ = 0;
  // The token the phone's seat was given with; the seat has another once it is freed.
  std::string token_;
  bool open_ = false;
  bool closing_ = false;
  bool goodbye_sent_ = false;
  bool left_ = false;
};

}  // namespace hooves::host

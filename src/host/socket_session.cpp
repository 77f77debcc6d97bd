/*
 * Carries one page's WebSocket from handshake to goodbye. A session starts as nobody; its first
 * message must join, rejoin or watch, and success lists it in the hub's joined map. Reading is a
 * chain in which each message is parsed, checked against the rate and the seat's token, and
 * dispatched before the next read. News waits in the outbox for write_next(), which keeps one
 * write in flight. A session ends through close_after(), with a goodbye, or cut(), without one;
 * both call leave(). Pending handlers hold a shared pointer that keeps the session alive.
 */
#include "host/socket_session.h"

#include <boost/asio/post.hpp>
#include <chrono>
#include <variant>

#include "host/join_code.h"

namespace hooves::host {

namespace {

// A page that reads nothing and answers no ping this long has gone: a phone's seat is then
// away, kept for its token.
constexpr auto silent_page_timeout = std::chrono::seconds(30);
// A socket has this long to join, and this long for its goodbye.
constexpr auto join_time = std::chrono::seconds(5);
constexpr auto goodbye_time = std::chrono::seconds(5);
// A phone past its rate is not read for this long: a flood then waits in its own socket and
// costs the table next to nothing.
constexpr auto flood_pause = std::chrono::milliseconds(100);

}  // namespace

socket_session::socket_session(beast::tcp_stream&& stream, std::unique_ptr<connection_slot> slot)
    : ws_(std::move(stream)),
      slot_(std::move(slot)),
      id_(slot_->owner().next_id++),
      deadline_(ws_.get_executor()),
      stalled_(ws_.get_executor()),
      resume_(ws_.get_executor()) {
  beast::error_code ignored;
  const auto remote = beast::get_lowest_layer(ws_).socket().remote_endpoint(ignored);
  // A move's answer and the views it brings go out at once, not held for the last one's ack.
  beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), ignored);
  address_ = remote.address().to_string();
  // Captures a plain this, because shared_from_this() does not work until construction is over.
  slot_->on_turn_out([this] { close(websocket::close_code::try_again_later); });
}

bool socket_session::may_try() {
  return owner().door.guard.may_try(address_, std::chrono::steady_clock::now());
}

bool socket_session::room_for_a_screen() {
  std::size_t screens = 0;
  // Called before the asking session is in the map, so it does not count itself: with a limit of
  // 64, the 65th screen is refused.
  for (const auto& [id, session] : owner().joined) {
    if (session->watching()) ++screens;
  }
  return screens < owner().options.most_screens;
}

void socket_session::accept(const http::request<http::string_body>& request) {
  // The WebSocket stream keeps its own timeouts, set below; one left on the TCP stream could cut a
  // healthy connection.
  beast::get_lowest_layer(ws_).expires_never();
  websocket::stream_base::timeout timeouts =
      websocket::stream_base::timeout::suggested(beast::role_type::server);
  timeouts.handshake_timeout = goodbye_time;
  timeouts.idle_timeout = silent_page_timeout;
  timeouts.keep_alive_pings = true;
  ws_.set_option(timeouts);
  ws_.read_message_max(longest_message);
  // Starts before the handshake, so a page that connects and says nothing is closed after five
  // seconds. let_in() cancels it.
  deadline_.expires_after(join_time);
  deadline_.async_wait([self = shared_from_this()](beast::error_code error) {
    if (!error) self->close(websocket::close_code::policy_error);
  });
  ws_.async_accept(request, [self = shared_from_this()](beast::error_code error) {
    if (error) {
      self->cut();
      return;
    }
    self->open_ = true;
    // A close asked for during the handshake could not be written then. It goes out now, and
    // nothing is read.
    if (self->closing_) {
      self->write_next();
      return;
    }
    self->read();
  });
}

void socket_session::send_change(std::shared_ptr<const std::string> change) {
  if (closing_) return;
  outbox_.put_change(std::move(change));
  write_next();
}

void socket_session::send_whole_screen() {
  if (closing_) return;
  outbox_.put_whole_screen();
  write_next();
}

void socket_session::send(news kind, std::shared_ptr<const std::string> text) {
  if (closing_) return;
  if (kind == news::answer) {
    outbox_.put_answer(std::move(text));
  } else {
    outbox_.put_state(kind, std::move(text));
  }
  write_next();
}

void socket_session::close(websocket::close_code why) {
  close_after(nullptr, why);
}

void socket_session::close_after(std::shared_ptr<const std::string> last_words,
                                 websocket::close_code why) {
  // The first reason to close stands; later calls change nothing.
  if (closing_) return;
  closing_ = true;
  why_closing_ = why;
  last_words_ = std::move(last_words);
  // Unsent news is dropped, so after a write already in flight only the last words and the close
  // frame follow.
  outbox_ = outbox{};
  leave();
  // Resetting the timer cancels the join wait if it is still pending; that handler then sees an
  // error and does nothing.
  deadline_.expires_after(goodbye_time);
  deadline_.async_wait([self = shared_from_this()](beast::error_code error) {
    if (!error) self->cut();
  });
  write_next();
}

// Ends the connection with no goodbye. It may run more than once, since closing the socket fails
// the pending read and write, whose handlers come back here. From then on closing_ makes the send
// methods drop their news, and goodbye_sent_ keeps write_next() from starting anything.
void socket_session::cut() {
  leave();
  closing_ = true;
  goodbye_sent_ = true;
  deadline_.cancel();
  stalled_.cancel();
  resume_.cancel();
  beast::error_code ignored;
  beast::get_lowest_layer(ws_).socket().close(ignored);
}

void socket_session::let_in() {
  slot_->joined();
  deadline_.cancel();
}

void socket_session::read() {
  ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code error, std::size_t) {
    self->on_read(error);
  });
}

void socket_session::on_read(beast::error_code error) {
  if (error) {
    cut();
    return;
  }
  if (!ws_.got_text()) {
    close(websocket::close_code::policy_error);
    return;
  }
  const std::string text = beast::buffers_to_string(buffer_.data());
  // Emptied by hand, because async_read appends to what the buffer holds.
  buffer_.consume(buffer_.size());
  const std::optional<message> heard = read_message(text);
  if (!heard) {
    close(websocket::close_code::policy_error);
    return;
  }
  // A message over the rate is dropped, not delayed: reading goes on 100 milliseconds later with
  // the one after it.
  if (!within_rate(*heard)) {
    read_later();
    return;
  }
  // Freed by the host before the news reached this phone: the seat is no longer its to move.
  if (!seated_still()) {
    seat_freed();
    return;
  }
  if (!take(*heard)) {
    close(websocket::close_code::policy_error);
    return;
  }
  // The message may itself have ended the session, by a refusal or by giving up the seat.
  if (!closing_) read();
}

void socket_session::read_later() {
  resume_.expires_after(flood_pause);
  resume_.async_wait([self = shared_from_this()](beast::error_code error) {
    if (!error && !self->closing_) self->read();
  });
}

bool socket_session::within_rate(const message& heard) {
  // Only phones are metered. A page that has not joined gets one try per connection, and a watcher
  // that sends a further message is closed.
  if (role_ != role::phone) return true;
  if (owner()
          .door.moves.at(static_cast<std::size_t>(seat_ - 1))
          .take(std::chrono::steady_clock::now())) {
    return true;
  }
  // Not applied, and answered at the cost of a few bytes: a flood costs the table little.
  const auto* move = std::get_if<move_message>(&heard);
  // A move is answered under its own id; another message gets the bare refusal code.
  send(news::answer, std::make_shared<const std::string>(
                         move ? answer_text(move->id, platform::move_refusal::too_fast)
                              : refused_text(platform::code_of(platform::move_refusal::too_fast))));
  return false;
}

// Returns true, meaning the message was handled, so that on_read() does not take a refusal for a
// malformed message.
bool socket_session::turn_away(std::string refused) {
  close_after(std::make_shared<const std::string>(std::move(refused)),
              websocket::close_code::policy_error);
  return true;
}

void socket_session::seated(const seat_claim& claim) {
  // These are set before the session is listed, because leave() and seated_still() go by them.
  role_ = role::phone;
  seat_ = claim.number;
  token_ = claim.token;
  join_everyone();
  send(news::seat, std::make_shared<const std::string>(owner().the_table.seated_text(claim)));
  send(news::table, std::make_shared<const std::string>(owner().the_table.status_text(seat_)));
}

void socket_session::join_everyone() {
  let_in();
  owner().joined[id_] = shared_from_this();
  // A phone shows its own controls, never the game's screen.
  if (watching()) send_whole_screen();
}

bool socket_session::take(const message& heard) {
  return std::visit([this](const auto& m) { return take_one(m); }, heard);
}

bool socket_session::admitted(const std::string& code) {
  // False is returned only once the page has been turned away, so a caller has nothing left to
  // send and reports the message as handled.
  if (!may_try()) return !turn_away(refused_text(refusal::too_many_tries));
  entrance& door = owner().door;
  const auto now = std::chrono::steady_clock::now();
  const code_given given =
      check_code(code, owner().the_table.join_code(), owner().options.link_secret);
  // A code that came with the link's secret passes before the pause is looked at, so scanning
  // still works while typing does not.
  if (given == code_given::linked) return true;
  // While typed codes are not taken, the four letters are not even compared.
  if (code.size() == code_letters && !door.guard.takes_typed_codes(now)) {
    return !turn_away(refused_text(refusal::codes_paused));
  }
  if (given == code_given::typed) return true;
  // Counted before the callback runs, since the callback asks the guard whether typed codes are
  // still taken.
  door.guard.wrong_code(address_, now);
  if (door.wrong_code_heard) door.wrong_code_heard();
  return !turn_away(refused_text(refusal::wrong_code));
}

bool socket_session::take_one(const join_message& m) {
  if (role_ != role::nobody) return false;
  if (!admitted(m.code)) return true;
  const result<std::string, name_why> name =
      owner().options.check_name ? owner().options.check_name(m.name) : m.name;
  if (!name) return turn_away(refused_text(name.why()));
  const seat_claim claim = owner().the_table.join(*name);
  if (claim.refusal != refusal::none) return turn_away(refused_text(claim.refusal));
  seated(claim);
  return true;
}

bool socket_session::take_one(const rejoin_message& m) {
  if (role_ != role::nobody) return false;
  if (!may_try()) return turn_away(refused_text(refusal::too_many_tries));
  const seat_claim claim = owner().the_table.rejoin(m.token);
  if (claim.refusal != refusal::none) {
    // Any refusal counts against the address, not just an unknown token.
    owner().door.guard.wrong_token(address_, std::chrono::steady_clock::now());
    return turn_away(refused_text(claim.refusal));
  }
  seated(claim);
  return true;
}

bool socket_session::take_one(const watch_message& m) {
  if (role_ != role::nobody) return false;
  if (!admitted(m.code)) return true;
  if (!room_for_a_screen()) return turn_away(refused_text(refusal::screens_full));
  role_ = role::watcher;
  join_everyone();
  // Seats start at 1, so 0 asks for the status of a page with no seat.
  send(news::table, std::make_shared<const std::string>(owner().the_table.status_text(0)));
  return true;
}

bool socket_session::take_one(const ready_message& m) {
  if (role_ != role::phone) return false;
  owner().the_table.set_ready(seat_, m.ready);
  return true;
}

bool socket_session::take_one(const give_up_message&) {
  if (role_ != role::phone) return false;
  owner().the_table.give_up(seat_);
  // The seat is no longer this phone's: its connection ends as a seat's does not.
  role_ = role::nobody;
  close(websocket::close_code::normal);
  return true;
}

bool socket_session::seated_still() {
  // The number alone is not enough: the seat may have been freed and taken again, and then it has
  // another token.
  return role_ != role::phone || owner().the_table.holds(seat_, token_);
}

void socket_session::seat_freed() {
  // The seat may already be another phone's: this one must not mark it away.
  role_ = role::nobody;
  close_after(std::make_shared<const std::string>(refused_text(refusal::seat_freed)),
              websocket::close_code::normal);
}

bool socket_session::take_one(const continue_message&) {
  if (role_ != role::phone) return false;
  owner().the_table.phone_continue(seat_);
  return true;
}

bool socket_session::take_one(const move_message& m) {
  if (role_ != role::phone) return false;
  // The game answers on its own thread; the answer goes out on the network's.
  auto self = shared_from_this();
  // The callback holds the session until the game answers, and posts because send() belongs on the
  // network's thread. If the session is closing by then, send() drops the answer.
  owner().the_table.phone_move(seat_, m.move, [self, id = m.id](platform::move_refusal why) {
    net::post(self->ws_.get_executor(), [self, text = answer_text(id, why)] {
      self->send(news::answer, std::make_shared<const std::string>(text));
    });
  });
  return true;
}

void socket_session::write_next() {
  // Callers need not know whether the socket is busy: the handler of the write in flight calls
  // this again, and so does the handshake's when a close is waiting.
  if (writing_ || goodbye_sent_ || !open_) return;
  letter next;
  // Last words go first. Moving them out below leaves the pointer null, so the call after that
  // write comes here and sends the close frame.
  if (closing_ && !last_words_) {
    goodbye_sent_ = true;
    ws_.async_close(why_closing_, [self = shared_from_this()](beast::error_code) { self->cut(); });
    return;
  }
  if (closing_) {
    next = {std::move(last_words_), false};
  } else if (std::optional<letter> due = outbox_.take([this] { return owner().whole_screen(); })) {
    next = std::move(*due);
  } else {
    return;
  }
  // Keeps the bytes alive while the write runs, as net::buffer only points at them, and marks the
  // socket as busy.
  writing_ = std::move(next.bytes);
  ws_.binary(next.binary);
  // A write that has not finished in 30 seconds cuts the connection.
  stalled_.expires_after(silent_page_timeout);
  stalled_.async_wait([self = shared_from_this()](beast::error_code error) {
    if (!error && self->writing_) self->cut();
  });
  ws_.async_write(net::buffer(*writing_),
                  [self = shared_from_this()](beast::error_code error, std::size_t) {
                    // Reset before write_next() is called, which would otherwise see a write still
                    // running and return.
                    self->writing_.reset();
                    self->stalled_.cancel();
                    if (error) {
                      self->cut();
                      return;
                    }
                    self->write_next();
                  });
}

void socket_session::leave() {
  // A close is followed by a cut, and both come here; only the first takes the session out of the
  // map and tells the table.
  if (left_) return;
  left_ = true;
  owner().joined.erase(id_);
  // After a seat is given up or freed the role is nobody, so a phone that has since taken the seat
  // is not marked away.
  if (role_ == role::phone) owner().the_table.leave(seat_);
}
}  // namespace hooves::host

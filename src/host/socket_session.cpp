#include "host/socket_session.h"

#include <boost/asio/post.hpp>
#include <chrono>
#include <variant>

namespace hooves::host {

namespace {

// A page that falls this far behind the game is dropped rather than kept waiting for.
constexpr std::size_t most_unsent_messages = 256;
// A phone that drops off the network without a goodbye frees its seat for its token this soon.
constexpr auto silent_page_timeout = std::chrono::seconds(20);

}  // namespace

socket_session::socket_session(beast::tcp_stream&& stream, std::unique_ptr<connection_slot> slot)
    : ws_(std::move(stream)), slot_(std::move(slot)), id_(slot_->owner().next_id++) {
  beast::error_code ignored;
  const auto remote = beast::get_lowest_layer(ws_).socket().remote_endpoint(ignored);
  // A move's answer and the views it brings go out at once, not held for the last one's ack.
  beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), ignored);
  address_ = remote.address().to_string();
}

bool socket_session::may_try() {
  return owner().guard.may_try(address_, std::chrono::steady_clock::now());
}

void socket_session::wrong_try() {
  owner().guard.wrong_try(address_, std::chrono::steady_clock::now());
}

void socket_session::accept(const http::request<http::string_body>& request) {
  beast::get_lowest_layer(ws_).expires_never();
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

void socket_session::send(std::shared_ptr<const std::string> bytes, bool binary) {
  if (closing_) return;
  if (unsent_.size() >= most_unsent_messages) {
    close(websocket::close_code::try_again_later);
    return;
  }
  unsent_.push_back({std::move(bytes), binary});
  if (unsent_.size() == 1) write_next();
}

void socket_session::close(websocket::close_code why) {
  if (closing_) return;
  closing_ = true;
  leave();
  ws_.async_close(why, [self = shared_from_this()](beast::error_code) {});
}

void socket_session::read() {
  ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code error, std::size_t) {
    self->on_read(error);
  });
}

void socket_session::on_read(beast::error_code error) {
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

bool socket_session::turn_away(std::string_view why) {
  send(std::make_shared<const std::string>(refused_text(why)), false);
  close(websocket::close_code::policy_error);
  return true;
}

void socket_session::tell(std::string_view why) {
  if (!why.empty()) send(std::make_shared<const std::string>(refused_text(why)), false);
}

void socket_session::seated(const seat_claim& claim) {
  role_ = role::phone;
  seat_ = claim.number;
  join_everyone();
  send(std::make_shared<const std::string>(owner().the_table.seated_text(claim)), false);
  send(std::make_shared<const std::string>(owner().the_table.status_text(seat_)), false);
}

void socket_session::join_everyone() {
  owner().joined[id_] = shared_from_this();
  // A phone shows its own controls, never the game's screen.
  if (watching()) send(owner().whole_screen(), true);
}

bool socket_session::take(const message& heard) {
  return std::visit([this](const auto& m) { return take_one(m); }, heard);
}

bool socket_session::admitted(const std::string& code) {
  if (!may_try()) return !turn_away("too many wrong codes: wait a minute");
  if (code == owner().the_table.join_code()) return true;
  wrong_try();
  return !turn_away("that is not the table's code");
}

bool socket_session::take_one(const join_message& m) {
  if (role_ != role::nobody) return false;
  if (!admitted(m.code)) return true;
  const result<std::string> name =
      owner().options.check_name ? owner().options.check_name(m.name) : m.name;
  if (!name) return turn_away(name.error());
  const seat_claim claim = owner().the_table.join(*name);
  if (!claim.refusal.empty()) return turn_away(claim.refusal);
  seated(claim);
  return true;
}

bool socket_session::take_one(const rejoin_message& m) {
  if (role_ != role::nobody) return false;
  if (!may_try()) return turn_away("too many wrong codes: wait a minute");
  const seat_claim claim = owner().the_table.rejoin(m.token);
  if (!claim.refusal.empty()) {
    wrong_try();
    return turn_away(claim.refusal);
  }
  seated(claim);
  return true;
}

bool socket_session::take_one(const watch_message& m) {
  if (role_ != role::nobody) return false;
  if (!admitted(m.code)) return true;
  role_ = role::watcher;
  join_everyone();
  send(std::make_shared<const std::string>(owner().the_table.status_text(0)), false);
  return true;
}

bool socket_session::take_one(const ready_message& m) {
  if (role_ != role::phone) return false;
  owner().the_table.set_ready(seat_, m.ready);
  return true;
}

bool socket_session::take_one(const move_message& m) {
  if (role_ != role::phone) return false;
  // The game answers on its own thread; the answer goes out on the network's.
  auto self = shared_from_this();
  owner().the_table.phone_move(seat_, m.move, [self, id = m.id](platform::move_refusal why) {
    net::post(self->ws_.get_executor(), [self, text = answer_text(id, why)] {
      self->send(std::make_shared<const std::string>(text), false);
    });
  });
  return true;
}

void socket_session::write_next() {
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

void socket_session::leave() {
  if (left_) return;
  left_ = true;
  owner().joined.erase(id_);
  if (role_ == role::phone) owner().the_table.leave(seat_);
}
}  // namespace hooves::host

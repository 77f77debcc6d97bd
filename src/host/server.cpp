/*
 * Serves the table from one Boost.Asio context run by one thread. Work that comes from elsewhere,
 * such as show(), the table's change hook and stop(), is posted to that thread, so the hub's
 * sessions need no lock. start() opens the listener, sets the callbacks and queues the first
 * accept before the thread begins. stop() posts the closing work, allows half a second for
 * goodbyes and then joins the thread.
 */
#include "host/server.h"

#include <pthread.h>

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <csignal>
#include <thread>

#include "host/host_names.h"
#include "host/http_session.h"
#include "host/hub.h"
#include "host/socket_session.h"

namespace hooves::host {

namespace {

// How long the goodbyes may take when the server stops.
constexpr auto stopping_time = std::chrono::milliseconds(500);

}  // namespace

struct server::impl {
  impl(table& t, server_options options) : state(std::make_shared<hub>(t, std::move(options))) {}

  void accept() {
    acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
      if (error) return;  // closed: the server stops
      beast::error_code unknown;
      const std::string address = socket.remote_endpoint(unknown).address().to_string();
      // A connection needs a place among those that have not joined yet; without one its socket is
      // closed with no HTTP answer. The ticket goes into a connection_slot that the session owns.
      const std::optional<lobby::ticket> place =
          state->stopping || unknown ? std::nullopt : state->door.waiting.enter(address);
      if (!place) {
        beast::error_code ignored;
        socket.close(ignored);
      } else {
        std::make_shared<http_session>(std::move(socket),
                                       std::make_unique<connection_slot>(state, *place))
            ->read();
      }
      accept();
    });
  }

  // Tells the program when typed codes stop being taken, and again when they are taken again.
  void watch_typed_codes() {
    const code_guard& guard = state->door.guard;
    const bool taken = guard.takes_typed_codes(code_guard::clock::now());
    // This runs after each wrong code as well as from the timer, but the program is told only of a
    // change.
    if (taken == typed_codes_taken) return;
    typed_codes_taken = taken;
    if (state->options.on_typed_codes) state->options.on_typed_codes(taken);
    if (taken) return;
    // The end of the pause brings no event of its own, so the timer looks again at that moment.
    // When stop() cancels it, the handler gets an error and does not look.
    typed_codes_timer.expires_at(guard.typed_codes_from());
    typed_codes_timer.async_wait([this](beast::error_code error) {
      if (!error) watch_typed_codes();
    });
  }

  // Declared before the acceptor, the timer and the hub, so that it is destroyed after them.
  net::io_context io{1};
  tcp::acceptor acceptor{io};
  net::steady_timer typed_codes_timer{io};
  bool typed_codes_taken = true;
  std::shared_ptr<hub> state;
  std::thread thread;
  unsigned short port = 0;
  bool running = false;
};

server::server(table& t, server_options options)
    : impl_(std::make_unique<impl>(t, std::move(options))) {}

server::~server() {
  stop();
}

result<done> server::start() {
  beast::error_code error;
  const net::ip::address address = net::ip::make_address(impl_->state->options.address, error);
  if (error) return failure{"'" + impl_->state->options.address + "' is not an IP address"};
  const tcp::endpoint endpoint(address, impl_->state->options.port);
  impl_->acceptor.open(endpoint.protocol(), error);
  if (!error) impl_->acceptor.set_option(net::socket_base::reuse_address(true), error);
  if (!error) impl_->acceptor.bind(endpoint, error);
  if (!error) impl_->acceptor.listen(net::socket_base::max_listen_connections, error);
  if (error) return failure{error.message()};
  // Asked of the socket, because a configured port of 0 leaves the choice to the system.
  impl_->port = impl_->acceptor.local_endpoint().port();
  impl_->state->door.names.emplace(
      served_addresses(impl_->state->options.address, impl_->state->options.join_address),
      impl_->port);
  impl_->state->door.wrong_code_heard = [this] { impl_->watch_typed_codes(); };
  impl_->state->the_table.on_change(
      [this] { net::post(impl_->io, [state = impl_->state] { state->tell_everyone(); }); });
  // The pending accept gives io something to wait for; run() returns at once when there is no
  // work, and the thread would end.
  impl_->accept();
  impl_->running = true;
  // Signals are the terminal's business (a resize, Ctrl-C, Ctrl-Z): the network's thread takes
  // none, so that they reach the game's thread where the terminal waits.
  sigset_t every_signal;
  sigset_t before;
  sigfillset(&every_signal);
  // A new thread inherits its creator's signal mask, so signals are blocked just around the
  // creation and the caller's own mask is then put back.
  pthread_sigmask(SIG_BLOCK, &every_signal, &before);
  impl_->thread = std::thread([this] { impl_->io.run(); });
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return done{};
}

unsigned short server::port() const {
  return impl_->port;
}

// Must not be called on the network's thread, where on_typed_codes runs: a thread cannot join
// itself.
void server::stop() {
  if (!impl_->running) return;
  impl_->running = false;
  // The hook points into this server, so the table must drop it before the server goes.
  impl_->state->the_table.on_change(nullptr);
  net::post(impl_->io, [this] {
    impl_->state->stopping = true;
    beast::error_code ignored;
    impl_->acceptor.close(ignored);
    impl_->typed_codes_timer.cancel();
    for (const auto& session : impl_->state->everyone()) {
      session->close(websocket::close_code::going_away);
    }
    // The goodbyes have a moment to go out; whatever is still open then is cut off.
    auto done = std::make_shared<net::steady_timer>(impl_->io, stopping_time);
    // The handler holds the timer, which would otherwise be destroyed, and its wait cancelled, at
    // the end of this block.
    done->async_wait([this, done](beast::error_code) { impl_->io.stop(); });
  });
  impl_->thread.join();
  // The thread has ended, so the map can be changed from here.
  impl_->state->joined.clear();
}

void server::show(frame shown) {
  net::post(impl_->io, [state = impl_->state, shown = std::move(shown)] { state->show(shown); });
}

}  // namespace hooves::host

#include "host/server.h"

#include <pthread.h>

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <csignal>
#include <thread>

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
  impl_->port = impl_->acceptor.local_endpoint().port();
  impl_->state->the_table.on_change(
      [this] { net::post(impl_->io, [state = impl_->state] { state->tell_everyone(); }); });
  impl_->accept();
  impl_->running = true;
  // Signals are the terminal's business (a resize, Ctrl-C, Ctrl-Z): the network's thread takes
  // none, so that they reach the game's thread where the terminal waits.
  sigset_t every_signal;
  sigset_t before;
  sigfillset(&every_signal);
  pthread_sigmask(SIG_BLOCK, &every_signal, &before);
  impl_->thread = std::thread([this] { impl_->io.run(); });
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return done{};
}

unsigned short server::port() const {
  return impl_->port;
}

void server::stop() {
  if (!impl_->running) return;
  impl_->running = false;
  impl_->state->the_table.on_change(nullptr);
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

/*
 * Declares the session that owns an accepted socket and its lobby slot through one request, until
 * it ends or passes both to a WebSocket session.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/hub.h"

namespace hooves::host {

// An HTTP connection: the game's pages from memory, or the upgrade to a WebSocket.
class http_session : public std::enable_shared_from_this<http_session> {
 public:
  http_session(tcp::socket&& socket, std::unique_ptr<connection_slot> slot)
      : stream_(std::move(socket)), slot_(std::move(slot)) {}

  // The session must already be held by a shared_ptr, because the read handler takes
  // shared_from_this.
  void read();

 private:
  void on_read(beast::error_code error);
  static std::string qr_image(std::string_view target, const hub& owner);
  void respond(const http::request<http::string_body>& request, http::status status,
               std::string_view type, std::string_view body);

  beast::tcp_stream stream_;
  // Empty once an upgrade has moved it on.
  std::unique_ptr<connection_slot> slot_;
  beast::flat_buffer buffer_;
  // Built by read(), which sets its limits before any bytes arrive.
  std::optional<http::request_parser<http::string_body>> parser_;
};

}  // namespace hooves::host

#include "host/http_session.h"

#include <chrono>

#include "host/pages.h"
#include "host/socket_session.h"

namespace hooves::host {

namespace {

constexpr auto http_timeout = std::chrono::seconds(30);
constexpr std::size_t largest_request_header = std::size_t{8} * 1024;
constexpr std::size_t largest_request_body = 1024;
constexpr std::string_view socket_target = "/socket";

bool same_origin(const http::request<http::string_body>& request) {
  const auto origin = request.find(http::field::origin);
  const auto host = request.find(http::field::host);
  if (origin == request.end() || host == request.end()) return false;
  return view_of(origin->value()) == "http://" + std::string(view_of(host->value()));
}

}  // namespace

void http_session::read() {
  parser_.emplace();
  parser_->header_limit(largest_request_header);
  parser_->body_limit(largest_request_body);
  stream_.expires_after(http_timeout);
  http::async_read(
      stream_, buffer_, *parser_,
      [self = shared_from_this()](beast::error_code error, std::size_t) { self->on_read(error); });
}

void http_session::on_read(beast::error_code error) {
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

void http_session::respond(const http::request<http::string_body>& request, http::status status,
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

}  // namespace hooves::host

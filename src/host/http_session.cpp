/*
 * Serves one HTTP request per connection and then ends it, or hands the connection on as a
 * WebSocket. read() starts an asynchronous read under a time limit, and on_read checks the Host
 * before anything else, then takes the upgrade, the QR image or a page, in that order. Other
 * outcomes are answered through respond with an error status. The pending handlers hold the
 * session by shared_ptr, so it lives as long as an operation is outstanding, and its lobby place
 * goes with it.
 */
#include "host/http_session.h"

#include <chrono>

#include "host/join_code.h"
#include "host/pages.h"
#include "host/qr_code.h"
#include "host/socket_session.h"

namespace hooves::host {

namespace {

// A request's headers have this long to arrive, so that requests that crawl cannot hold the
// lobby; an answer, the largest page among them, this long to be read.
constexpr auto request_time = std::chrono::seconds(5);
constexpr auto answer_time = std::chrono::seconds(10);
// A request past either limit ends the read with an error, and on_read then sends no answer.
constexpr std::size_t largest_request_header = std::size_t{8} * 1024;
constexpr std::size_t largest_request_body = 1024;
constexpr std::string_view socket_target = "/socket";
constexpr std::string_view qr_target = "/qr.svg";

bool same_origin(const http::request<http::string_body>& request) {
  const auto origin = request.find(http::field::origin);
  const auto host = request.find(http::field::host);
  if (origin == request.end() || host == request.end()) return false;
  return view_of(origin->value()) == "http://" + std::string(view_of(host->value()));
}

bool for_this_table(const http::request<http::string_body>& request, const hub& owner) {
  const auto host = request.find(http::field::host);
  // names is empty until the server listens, and until then no request passes.
  return host != request.end() && owner.door.names &&
         owner.door.names->allows(view_of(host->value()));
}

}  // namespace

void http_session::read() {
  slot_->on_turn_out([this] { stream_.close(); });
  parser_.emplace();
  parser_->header_limit(largest_request_header);
  parser_->body_limit(largest_request_body);
  stream_.expires_after(request_time);
  http::async_read(
      stream_, buffer_, *parser_,
      [self = shared_from_this()](beast::error_code error, std::size_t) { self->on_read(error); });
}

void http_session::on_read(beast::error_code error) {
  // Starting nothing new lets go of the session: the handler held it, and the slot's destructor
  // leaves the lobby.
  if (error) return;
  http::request<http::string_body> request = parser_->release();
  hub& owner = slot_->owner();
  if (!for_this_table(request, owner)) {
    respond(request, http::status::misdirected_request, "text/plain", "Not this table.\n");
    return;
  }
  if (websocket::is_upgrade(request)) {
    // An upgrade is a GET too, so it has to be dealt with before the page lookup.
    if (view_of(request.target()) != socket_target || !same_origin(request) || owner.stopping) {
      respond(request, http::status::forbidden, "text/plain", "Not this way.\n");
      return;
    }
    // The stream and the lobby place move to the new session together; this one has neither
    // afterwards and must not read or respond again.
    std::make_shared<socket_session>(std::move(stream_), std::move(slot_))->accept(request);
    return;
  }
  if (request.method() != http::verb::get && request.method() != http::verb::head) {
    respond(request, http::status::method_not_allowed, "text/plain", "Only pages here.\n");
    return;
  }
  const std::string_view target = view_of(request.target());
  // Without a "?" find gives npos and substr keeps the whole target, so both forms of the address
  // match.
  if (target.substr(0, target.find('?')) == qr_target) {
    respond(request, http::status::ok, "image/svg+xml", qr_image(target, owner));
    return;
  }
  const page_file* page = find_page(target);
  if (!page) {
    respond(request, http::status::not_found, "text/plain", "No such page.\n");
    return;
  }
  respond(request, http::status::ok, page->content_type, page->body);
}

std::string http_session::qr_image(std::string_view target, const hub& owner) {
  // "/qr.svg?ABCD-<secret>" is the link with its secret, for the shared screen opened with it;
  // anyone else is shown the table's address, and types the code.
  const std::size_t query = target.find('?');
  if (query == std::string_view::npos) return owner.qr_image;
  const std::string_view given = target.substr(query + 1);
  if (check_code(given, owner.the_table.join_code(), owner.options.link_secret) !=
      code_given::linked) {
    return owner.qr_image;
  }
  // Browsers keep what follows "#" to themselves, so opening the link does not put the secret in
  // the page request.
  const auto code = qr_code_of(owner.options.join_address + "#" + std::string(given));
  return code ? qr_svg(*code) : owner.qr_image;
}

void http_session::respond(const http::request<http::string_body>& request, http::status status,
                           std::string_view type, std::string_view body) {
  // async_write refers to the response until it completes, so the handler below holds a share of
  // it.
  auto response = std::make_shared<http::response<http::string_body>>(status, request.version());
  response->set(http::field::content_type, beast_view(type));
  response->set(http::field::cache_control, "no-store");
  response->set("X-Content-Type-Options", "nosniff");
  response->set("Content-Security-Policy",
                "default-src 'self'; connect-src 'self'; img-src 'self'; frame-ancestors 'none'");
  // Each page is one request: a connection never waits on for another.
  response->keep_alive(false);
  if (request.method() != http::verb::head) response->body() = std::string(body);
  // Sets the length headers from the body, so it has to come after the body is filled in.
  response->prepare_payload();
  // Replaces the deadline left from reading, which would otherwise cut the answer short.
  stream_.expires_after(answer_time);
  http::async_write(stream_, *response,
                    [self = shared_from_this(), response](beast::error_code error, std::size_t) {
                      if (error) return;
                      beast::error_code ignored;
                      // Closing the sending side tells the client that the answer is complete; the
                      // socket itself closes when the handler lets the session go.
                      self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
                    });
}

}  // namespace hooves::host

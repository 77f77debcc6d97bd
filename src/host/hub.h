#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/connection_slot.h"
#include "host/entrance.h"
#include "host/server.h"
#include "platform/sent_frame.h"

// The server's parts, on its own thread: what they share, and the two kinds of connection.
namespace hooves::host {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

// Beast has its own string view.
inline std::string_view view_of(beast::string_view text) {
  return {text.data(), text.size()};
}
inline beast::string_view beast_view(std::string_view text) {
  return {text.data(), text.size()};
}

class socket_session;

// What the io thread keeps: everyone joined, the last frame shown, the door's limits.
struct hub {
  hub(table& t, server_options o);

  table& the_table;
  server_options options;
  entrance door;
  std::uint64_t next_id = 1;
  std::map<std::uint64_t, std::shared_ptr<socket_session>> joined;
  platform::sent_frame sent;
  bool stopping = false;
  std::string qr_image;

  void show(const frame& shown);
  void tell_everyone();
  // A copy of the list: sending may drop a session from it.
  std::vector<std::shared_ptr<socket_session>> everyone() const;
  std::shared_ptr<const std::string> whole_screen() const;
};

}  // namespace hooves::host

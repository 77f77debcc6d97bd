#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/lobby.h"
#include "host/table.h"
#include "host/table_front.h"
#include "host/token_bucket.h"
#include "records/name_why.h"
#include "records/result.h"

namespace hooves::host {

// A phone's name as the game shows it (code page 437), or why it cannot be a name.
using name_check = std::function<result<std::string, name_why>(std::string_view utf8)>;

struct server_options {
  std::string address = "0.0.0.0";  // every address
  unsigned short port = 8040;       // 0: any free port
  // The connections that have not joined yet, page loads among them.
  lobby_limits lobby;
  // Shared screens joined at once; the phones are as many as the seats.
  std::size_t most_screens = 64;
  // A seat's moves: about what a hand can tap, ten a second after a burst of twenty.
  rate moves;
  // The address a phone opens, without the code: the QR code that anyone may fetch shows only
  // this; the shared screen opened with the link's secret is shown the link itself.
  std::string join_address;
  // The secret that the QR code's link carries beside the code ("#ABCD-<secret>"), which lets
  // a phone in also while typed codes are not taken; empty for none.
  std::string link_secret;
  name_check check_name;
  // Called on the network's thread when typed codes stop being taken after too many wrong
  // ones (false) and when they are taken again (true).
  std::function<void(bool typed_codes_taken)> on_typed_codes;
};

// The table on the network: the game's pages over HTTP and, on /socket, a WebSocket per phone
// or shared screen, every one of them shown the screen's changed cells. It runs on a thread of
// its own; show() may be called from the game's.
class server final : public frame_sink {
 public:
  server(table& t, server_options options);
  ~server() override;
  server(const server&) = delete;
  server& operator=(const server&) = delete;

  // Listens and starts serving, or says why it cannot listen.
  result<done> start();
  // The port it listens on, once started.
  unsigned short port() const;
  // Closes every connection and stops the thread. Nothing happens the second time.
  void stop();

  void show(frame shown) override;

 private:
  struct impl;
  std::unique_ptr<impl> impl_;
};

}  // namespace hooves::host

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace hooves::host {

// How many connections may wait in the lobby: per address, enough for a party's phones behind
// one router loading their pages at once, and in all.
struct lobby_limits {
  std::size_t per_address = 8;
  std::size_t in_all = 32;
};

// The connections that have not joined the table: page loads, and sockets that have not given
// a code or a token yet. Each has a short time to do so, and these limits, so that connections
// that idle or crawl cannot keep a phone out; a joined phone or shared screen leaves the
// lobby. Not thread-safe; the server uses it on its own thread.
class lobby {
 public:
  using ticket = std::uint64_t;

  explicit lobby(lobby_limits limits) : limits_(limits) {}

  // A place for a connection from an address, or none when that address has its share. When
  // every place is taken, the oldest connection of the address holding the most is turned out
  // to make room, if that address holds more than this one.
  std::optional<ticket> enter(const std::string& address);
  // What turns the connection out: it closes it.
  void on_turn_out(ticket t, std::function<void()> turn_out);
  // The connection has gone or joined; nothing happens for a ticket turned out already.
  void leave(ticket t);

  std::size_t size() const { return waiting_.size(); }

 private:
  struct waiting {
    std::string address;
    std::function<void()> turn_out;
  };
  // The address holding the most places, and its oldest ticket.
  std::optional<ticket> most_held() const;

  lobby_limits limits_;
  ticket next_ = 1;
  // Oldest first, as tickets are numbered.
  std::map<ticket, waiting> waiting_;
  std::map<std::string, std::size_t> held_;
};

}  // namespace hooves::host

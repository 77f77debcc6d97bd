#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "host/lobby.h"

namespace hooves::host {

struct hub;

// A connection's place in the lobby, from its accept until it joins the table or goes.
class connection_slot {
 public:
  connection_slot(std::shared_ptr<hub> h, lobby::ticket t) : hub_(std::move(h)), ticket_(t) {}
  ~connection_slot() { leave_lobby(); }
  connection_slot(const connection_slot&) = delete;
  connection_slot& operator=(const connection_slot&) = delete;
  hub& owner() { return *hub_; }
  std::shared_ptr<hub> owner_shared() const { return hub_; }

  // What closes the connection should the lobby need its place for another.
  void on_turn_out(std::function<void()> turn_out);
  // The connection has joined the table: it leaves the lobby.
  void joined() { leave_lobby(); }

 private:
  void leave_lobby();
  std::shared_ptr<hub> hub_;
  std::optional<lobby::ticket> ticket_;
};

}  // namespace hooves::host

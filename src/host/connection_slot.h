#pragma once

#include <cstddef>
#include <memory>

namespace hooves::host {

struct hub;

// One slot of the connections allowed at once, held as long as the connection lives.
class connection_slot {
 public:
  connection_slot(std::shared_ptr<hub> h, std::size_t hub::*count);
  ~connection_slot();
  connection_slot(const connection_slot&) = delete;
  connection_slot& operator=(const connection_slot&) = delete;
  hub& owner() { return *hub_; }
  std::shared_ptr<hub> owner_shared() const { return hub_; }

 private:
  std::shared_ptr<hub> hub_;
  std::size_t hub::*count_;
};

}  // namespace hooves::host

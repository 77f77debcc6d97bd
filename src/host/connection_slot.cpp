#include "host/connection_slot.h"

#include "host/hub.h"

namespace hooves::host {

connection_slot::connection_slot(std::shared_ptr<hub> h, std::size_t hub::*count)
    : hub_(std::move(h)), count_(count) {
  ++((*hub_).*count_);
}

connection_slot::~connection_slot() {
  --((*hub_).*count_);
}

}  // namespace hooves::host

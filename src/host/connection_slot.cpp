/*
 * Ties a connection to its lobby ticket, which is dropped on leaving so that the destructor,
 * running after joined(), does not leave a second time.
 */
#include "host/connection_slot.h"

#include "host/hub.h"

namespace hooves::host {

void connection_slot::on_turn_out(std::function<void()> turn_out) {
  if (ticket_) hub_->door.waiting.on_turn_out(*ticket_, std::move(turn_out));
}

void connection_slot::leave_lobby() {
  if (ticket_) hub_->door.waiting.leave(*ticket_);
  ticket_.reset();
}

}  // namespace hooves::host

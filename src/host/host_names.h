#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/ip/address.hpp>

namespace hooves::host {

// The names a request may give as its Host: the addresses the table serves and `localhost`,
// so that a page of another site whose name has been pointed at this machine (DNS rebinding)
// is refused. A Host is read as browsers send it: any case, a name's trailing dot, an IPv6
// address in brackets, with the table's port or none.
class host_names {
 public:
  host_names(std::vector<boost::asio::ip::address> addresses, unsigned short port);
  bool allows(std::string_view host) const;

 private:
  std::vector<boost::asio::ip::address> addresses_;
  unsigned short port_;
};

// The addresses a table listening on `listening` serves: that one, or for every address each
// of this machine's own; the loopback addresses; and the address in the link it prints.
std::vector<boost::asio::ip::address> served_addresses(const std::string& listening,
                                                       const std::string& join_link);

}  // namespace hooves::host

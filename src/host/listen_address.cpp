/*
 * Reads the address and port to listen on, lists the addresses of this machine's interfaces and
 * builds the address a phone opens. The list is taken afresh from the system at each call, as text
 * with marks for IPv4 and loopback. own_addresses returns all its texts; join_address needs it
 * only when the server listens on every address.
 */
#include "host/listen_address.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <boost/asio/ip/address.hpp>
#include <charconv>
#include <vector>

namespace hooves::host {

namespace {

struct interface_address {
  std::string text;
  bool v4 = false;
  bool loopback = false;
};

// Every address of this machine's interfaces that are up, in their order.
std::vector<interface_address> interface_addresses() {
  ifaddrs* all = nullptr;
  // A failed call gives an empty list, with which join_address falls back to 127.0.0.1.
  if (::getifaddrs(&all) != 0) return {};
  std::vector<interface_address> found;
  for (const ifaddrs* a = all; a; a = a->ifa_next) {
    // An interface may be listed without an address, so the pointer is tested before its family is
    // read.
    if (!a->ifa_addr || (a->ifa_flags & IFF_UP) == 0) continue;
    const bool loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
    // Long enough for the longest text of either family with its closing null.
    char text[INET6_ADDRSTRLEN] = {};
    if (a->ifa_addr->sa_family == AF_INET) {
      const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
      if (::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) {
        found.push_back({text, true, loopback});
      }
    } else if (a->ifa_addr->sa_family == AF_INET6) {
      const auto* in = reinterpret_cast<const sockaddr_in6*>(a->ifa_addr);
      if (::inet_ntop(AF_INET6, &in->sin6_addr, text, sizeof text)) {
        found.push_back({text, false, loopback});
      }
    }
  }
  ::freeifaddrs(all);
  return found;
}

// This machine's first IPv4 address that is up and not its loopback, if it has one.
std::optional<std::string> own_network_address() {
  for (const interface_address& a : interface_addresses()) {
    if (a.v4 && !a.loopback) return a.text;
  }
  return std::nullopt;
}

}  // namespace

result<listen_address> read_listen_address(std::string_view text) {
  // The last colon, since an IPv6 address has colons of its own: "[::1]:8040" splits into "[::1]"
  // and "8040".
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) {
    return failure{"'" + std::string(text) + "' is not ADDRESS:PORT"};
  }
  std::string_view address = text.substr(0, colon);
  const std::string_view port = text.substr(colon + 1);
  // The brackets come off only as a pair, as make_address is given the bare address.
  if (address.size() >= 2 && address.front() == '[' && address.back() == ']') {
    address = address.substr(1, address.size() - 2);
  }
  boost::system::error_code error;
  // With an error code passed in, a bad address is reported there and does not throw.
  const auto parsed = boost::asio::ip::make_address(std::string(address), error);
  if (error) {
    return failure{"'" + std::string(address) + "' is not an IP address"};
  }
  unsigned number = 0;
  const auto [end, why] = std::from_chars(port.data(), port.data() + port.size(), number);
  // The number must end where the text does: "80x" stops early, an empty port gives an error, and
  // "70000" is read but out of range.
  if (why != std::errc() || end != port.data() + port.size() || number == 0 || number > 65535) {
    return failure{"'" + std::string(port) + "' is not a port from 1 to 65535"};
  }
  return listen_address{parsed.to_string(), static_cast<unsigned short>(number)};
}

std::vector<std::string> own_addresses() {
  std::vector<std::string> own;
  for (const interface_address& a : interface_addresses())
    own.push_back(a.text);
  return own;
}

std::string join_address(const listen_address& listening, unsigned short port) {
  std::string address = listening.address;
  // This form throws on a bad address, so the one given must already parse, as one from
  // read_listen_address does.
  const auto parsed = boost::asio::ip::make_address(address);
  if (parsed.is_unspecified()) address = own_network_address().value_or("127.0.0.1");
  // Parsed again because the address may have been replaced. The brackets keep an IPv6 address's
  // colons apart from the port's.
  if (boost::asio::ip::make_address(address).is_v6()) address = "[" + address + "]";
  return "http://" + address + ":" + std::to_string(port) + "/";
}

}  // namespace hooves::host

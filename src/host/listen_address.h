#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/result.h"

namespace hooves::host {

inline constexpr unsigned short default_port = 8040;

struct listen_address {
  std::string address = "0.0.0.0";  // every IPv4 address
  unsigned short port = default_port;
};

// "ADDRESS:PORT", an IPv6 address in brackets ("[::1]:8040"); anything else is refused.
result<listen_address> read_listen_address(std::string_view text);

// Every address of this machine's interfaces that are up.
std::vector<std::string> own_addresses();

// The address a phone opens: the one listened on, or for every address the first of this
// machine's own on the local network.
std::string join_address(const listen_address& listening, unsigned short port);

}  // namespace hooves::host

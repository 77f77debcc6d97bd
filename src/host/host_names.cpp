/*
 * Decides whether a request's Host names this table. served_addresses gathers the addresses from
 * the listening address and the join link, and host_names looks for the Host's address among them.
 * Both sides go through address_of, which brings different spellings of an address to one form, so
 * plain equality is enough. A name other than localhost does not parse as an address and is
 * refused.
 */
#include "host/host_names.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "host/listen_address.h"

namespace hooves::host {

namespace {

namespace ip = boost::asio::ip;

std::string lower(std::string_view text) {
  std::string low(text);
  std::transform(low.begin(), low.end(), low.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return low;
}

std::optional<ip::address> address_of(std::string_view text) {
  boost::system::error_code error;
  ip::address parsed = ip::make_address(std::string(text), error);
  if (error) return std::nullopt;
  // A v4 address written as v6 is the same machine.
  if (parsed.is_v6() && parsed.to_v6().is_v4_mapped()) {
    return ip::make_address_v4(ip::v4_mapped, parsed.to_v6());
  }
  if (parsed.is_v6()) {
    ip::address_v6 v6 = parsed.to_v6();
    // Equality includes the scope, which an interface's own address can carry while the same
    // address in a Host lacks it.
    v6.scope_id(0);
    return v6;
  }
  return parsed;
}

// The host part of a link "http://HOST:PORT/...".
std::string_view link_host(std::string_view link) {
  const std::size_t start = link.find("://");
  if (start == std::string_view::npos) return {};
  std::string_view rest = link.substr(start + 3);
  if (rest.starts_with('[')) return rest.substr(1, rest.find(']') - 1);
  return rest.substr(0, rest.find_first_of(":/"));
}

}  // namespace

host_names::host_names(std::vector<ip::address> addresses, unsigned short port)
    : addresses_(std::move(addresses)), port_(port) {}

bool host_names::allows(std::string_view given) const {
  // name and port are views into this string, so it must outlive them. "LOCALHOST.:8080" ends as
  // the name "localhost" and the port "8080".
  const std::string host = lower(given);
  std::string_view name = host;
  std::string_view port;
  if (name.starts_with('[')) {
    const std::size_t close = name.find(']');
    if (close == std::string_view::npos) return false;
    const std::string_view after = name.substr(close + 1);
    if (!after.empty() && !after.starts_with(':')) return false;
    if (!after.empty()) port = after.substr(1);
    name = name.substr(1, close - 1);
  } else if (const std::size_t colon = name.rfind(':'); colon != std::string_view::npos) {
    // Only brackets hold a colon of their own.
    if (name.find(':') != colon) return false;
    port = name.substr(colon + 1);
    name = name.substr(0, colon);
  }
  // A bare trailing colon, as in "localhost:", comes in here with an empty port, which from_chars
  // rejects.
  if (!port.empty() || host.ends_with(':')) {
    unsigned number = 0;
    const auto [end, why] = std::from_chars(port.data(), port.data() + port.size(), number);
    // The number must use up the whole port: "80x" stops early and is refused.
    if (why != std::errc() || end != port.data() + port.size() || number != port_) return false;
  }
  if (name.ends_with('.')) name.remove_suffix(1);
  if (name == "localhost") return true;
  const std::optional<ip::address> address = address_of(name);
  return address && std::find(addresses_.begin(), addresses_.end(), *address) != addresses_.end();
}

std::vector<ip::address> served_addresses(const std::string& listening,
                                          const std::string& join_link) {
  std::vector<ip::address> served = {ip::address_v4::loopback(), ip::address_v6::loopback()};
  const std::optional<ip::address> listened = address_of(listening);
  // The unspecified address means listening on all interfaces, so the machine's own addresses are
  // listed in its place.
  if (listened && listened->is_unspecified()) {
    for (const std::string& own : own_addresses()) {
      if (const auto a = address_of(own)) served.push_back(*a);
    }
  } else if (listened) {
    served.push_back(*listened);
  }
  // A link that holds a name instead of an address adds nothing; a duplicate does not matter to a
  // membership test.
  if (const auto linked = address_of(link_host(join_link))) served.push_back(*linked);
  return served;
}

}  // namespace hooves::host

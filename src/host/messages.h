#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "host/seats.h"
#include "host/turn_rules.h"
#include "platform/key_stroke.h"

namespace hooves::host {

// What a phone or a shared screen may say, each a small JSON object with a "type".
struct join_message {  // {"type":"join","code":"ABCD","name":"Anna"}
  std::string code;
  std::string name;  // UTF-8, as typed
};
struct rejoin_message {  // {"type":"rejoin","token":"<32 hex digits>"}
  std::string token;
};
struct watch_message {  // {"type":"watch","code":"ABCD"}: the shared screen
  std::string code;
};
struct key_message {  // {"type":"key","code":13} or {"type":"key","code":0,"scan":72}
  platform::key_stroke key;
};
struct ready_message {  // {"type":"ready","ready":true}
  bool ready = true;
};
struct run_message {};  // {"type":"run"}: Run Race, once everyone is ready

using message = std::variant<join_message, rejoin_message, watch_message, key_message,
                             ready_message, run_message>;

// The longest message anyone may send; a longer one closes its connection unread.
inline constexpr std::size_t longest_message = 512;

// The message in a text, or nothing when it is not one of the above exactly: not JSON, another
// type, a field missing, of the wrong kind or out of range, or a field too many.
std::optional<message> read_message(std::string_view text);

// What the table says back, as JSON text.
std::string seated_text(int seat, const std::string& token, const seating& seats);
std::string refused_text(std::string_view why);
// Who sits where and whose turn it is; the shared screen is also told the join code.
std::string table_text(const seating& seats, const moment& at, const std::string* code);

}  // namespace hooves::host

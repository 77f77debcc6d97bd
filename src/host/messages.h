#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "host/refusal.h"
#include "host/seats.h"
#include "host/turn_rules.h"
#include "platform/table_move.h"
#include "platform/table_view.h"
#include "records/name_why.h"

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
struct ready_message {  // {"type":"ready","ready":true}
  bool ready = true;
};
// A move for the phone's seat, with a number the answer repeats:
// {"type":"bet","id":1,"seat":2,"kind":"w","post":3}, {"type":"bet","id":2,"seat":2,"kind":"q",
// "pair":13}, {"type":"unit","id":3,"seat":2,"unit":10}, {"type":"leave","id":4,"seat":2}.
struct move_message {
  std::uint32_t id = 0;
  platform::table_move move;
};

struct continue_message {};  // {"type":"continue"}: the welcome's or a race's wait goes on
struct give_up_message {};   // {"type":"give_up"}: the phone leaves its seat for good

using message = std::variant<join_message, rejoin_message, watch_message, ready_message,
                             move_message, continue_message, give_up_message>;

// The longest message anyone may send; a longer one closes its connection unread.
inline constexpr std::size_t longest_message = 512;

// The message in a text, or nothing when it is not one of the above exactly: not JSON, another
// type, a field missing, of the wrong kind or out of range, or a field too many.
std::optional<message> read_message(std::string_view text);

// What the table says back, as JSON text.
std::string seated_text(int seat, const std::string& token, const seating& seats);
// A refusal by its code, which the page turns into words: {"type":"refused","code":"…"}.
std::string refused_text(std::string_view code);
std::string refused_text(refusal why);
// A name the table cannot take: the code of its kind, with the most characters a name has
// ("most") or the character the screen cannot show ("character", UTF-8).
std::string refused_text(const name_why& why);
std::string_view code_of(refusal why);
// The answer to a move: taken, or the refusal's code.
std::string answer_text(std::uint32_t id, platform::move_refusal why);

// What the pages are shown apart from the screen.
struct table_state {
  const seating& seats;
  const moment& at;
  const platform::table_view& view;
  std::chrono::milliseconds countdown{0};  // left until the race starts; 0 when none runs
  bool may_continue = false;               // the game waits for any key a phone may give
  bool locked = false;                     // the host takes no new players
};
// Where the game waits, who sits where, the field with its odds; a phone (seat 1 to 5) also
// its own money and bets, a shared screen (seat 0) the join code.
std::string table_text(const table_state& state, int seat, const std::string* code);

}  // namespace hooves::host

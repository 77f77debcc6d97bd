// The table's message reader on any bytes a phone or a shared screen may send.
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "host/join_code.h"
#include "host/messages.h"

namespace {

using namespace hooves::host;

// Aborting is what turns a broken rule into a finding: libFuzzer stops on the signal and keeps the
// input that led there.
[[noreturn]] void broken(const char* what) {
  std::fprintf(stderr, "hooves messages fuzz: %s\n", what);
  std::abort();
}

bool same(const message& a, const message& b) {
  // The index is compared first because std::get on the other message's alternative would throw
  // when the two are of different kinds.
  if (a.index() != b.index()) return false;
  return std::visit(
      [&](const auto& x) {
        using kind = std::decay_t<decltype(x)>;
        const kind& y = std::get<kind>(b);
        if constexpr (std::is_same_v<kind, join_message>) {
          return x.code == y.code && x.name == y.name;
        } else if constexpr (std::is_same_v<kind, rejoin_message>) {
          return x.token == y.token;
        } else if constexpr (std::is_same_v<kind, watch_message>) {
          return x.code == y.code;
        } else if constexpr (std::is_same_v<kind, ready_message>) {
          return x.ready == y.ready;
        } else if constexpr (std::is_same_v<kind, move_message>) {
          return x.id == y.id && x.move.what == y.move.what && x.move.player == y.move.player &&
                 x.move.bet == y.move.bet && x.move.unit == y.move.unit;
        } else {
          // A message of nothing but its type.
          static_assert(std::is_empty_v<kind>);
          // A message type with fields and no branch of its own fails the assertion above, so it
          // cannot be called equal unread.
          return true;
        }
      },
      a);
}

// What every message read holds, whatever the bytes were.
void check_fields(const message& heard) {
  if (const auto* join = std::get_if<join_message>(&heard)) {
    if (!is_code_form(join->code)) broken("a join with a code of no code's form");
    if (join->name.size() > 64) broken("a join with a name past its length");
  } else if (const auto* rejoin = std::get_if<rejoin_message>(&heard)) {
    if (rejoin->token.size() != 32 ||
        rejoin->token.find_first_not_of("0123456789abcdef") != std::string::npos) {
      broken("a rejoin with a token of no token's form");
    }
  } else if (const auto* watch = std::get_if<watch_message>(&heard)) {
    if (!is_code_form(watch->code)) broken("a watch with a code of no code's form");
  } else if (const auto* move = std::get_if<move_message>(&heard)) {
    // Seat 0 or 200 passes here, since only the range of a byte is asked for and not a seat of the
    // table.
    if (move->move.player < 0 || move->move.player > 255) broken("a move for a seat past a byte");
    if (move->move.unit < 0 || move->move.unit > 1000000) broken("a unit out of range");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<message> heard = read_message(text);
  if (heard && text.size() > longest_message) broken("a message past the longest read");
  // The second read catches an answer that hangs on anything but the text, such as state left by
  // the first call.
  const std::optional<message> again = read_message(text);
  if (heard.has_value() != again.has_value() || (heard && !same(*heard, *again))) {
    broken("the same text read two ways");
  }
  // A refusal is a good end for any input; the checks below are only for text the reader took.
  if (!heard) return 0;
  check_fields(*heard);
  // A message is its JSON value: the same value written another way reads the same.
  const std::string rewritten = nlohmann::json::parse(text).dump();
  // The rewritten text has its keys sorted and its blanks gone, yet it can be longer: 1e5 is
  // written back as 100000.0, eight characters for three. Text grown past longest_message may
  // rightly be refused, so it is not read again.
  if (rewritten.size() <= longest_message) {
    const std::optional<message> reread = read_message(rewritten);
    if (!reread || !same(*heard, *reread)) broken("a message that does not read back the same");
  }
  return 0;
}

/*
 * Turns the pages' JSON into typed messages, and the table's state and answers into JSON text. A
 * text coming in passes through read_message, then message_of, then move_of if it is a move; each
 * returns nothing for what does not fit. The exact set of fields is checked before they are read,
 * because the field readers use at(), which throws on a missing one. Going out, small helpers
 * build the lists that table_text puts together. Nothing is kept between calls.
 */
#include "host/messages.h"

#include <nlohmann/json.hpp>

#include "host/join_code.h"
#include "platform/cp437.h"
#include "records/game_rules.h"

namespace hooves::host {

namespace {

using json = nlohmann::json;

constexpr std::size_t token_digits = 32;
constexpr std::size_t longest_typed_name = 64;  // bytes of UTF-8; the name check does the rest

// An equal count with every wanted field present leaves no room for another field, as long as the
// wanted names differ from each other.
bool has_only(const json& object, std::initializer_list<const char*> fields) {
  if (object.size() != fields.size()) return false;
  for (const char* field : fields) {
    if (!object.contains(field)) return false;
  }
  return true;
}

// The limit counts bytes, not characters: with 64, a name in letters of two bytes each has room
// for 32. An empty text passes.
std::optional<std::string> text_field(const json& object, const char* field, std::size_t longest) {
  const json& value = object.at(field);
  if (!value.is_string()) return std::nullopt;
  std::string text = value.get<std::string>();
  if (text.size() > longest) return std::nullopt;
  return text;
}

bool is_token(std::string_view token) {
  return token.size() == token_digits && std::all_of(token.begin(), token.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::optional<int> byte_field(const json& object, const char* field) {
  const json& value = object.at(field);
  // The parser marks only whole numbers without a minus sign as unsigned, so -1, 3.0 and "3" are
  // all refused here. So is a number too large for 64 bits, which it reads as floating point.
  if (!value.is_number_unsigned()) return std::nullopt;
  const auto number = value.get<std::uint64_t>();
  if (number > 255) return std::nullopt;
  return static_cast<int>(number);
}

// A whole number from 0 to the given most.
std::optional<std::uint64_t> number_field(const json& object, const char* field,
                                          std::uint64_t most) {
  const json& value = object.at(field);
  if (!value.is_number_unsigned()) return std::nullopt;
  const auto number = value.get<std::uint64_t>();
  if (number > most) return std::nullopt;
  return number;
}

// A bet's letter; another letter stands for no bet, which the game refuses as naming nothing.
records::bet_kind bet_of(std::string_view letter, records::game_int entry) {
  if (letter == "w") return records::bet_kind::w(entry);
  if (letter == "p") return records::bet_kind::p(entry);
  if (letter == "s") return records::bet_kind::s(entry);
  if (letter == "q") return records::bet_kind::q(entry);
  return records::bet_kind::no_bet();
}

// The largest value that fits the 32-bit id of move_message, so the cast in move_of loses nothing.
constexpr std::uint64_t most_move_id = 0xFFFFFFFF;
constexpr std::uint64_t most_unit = 1000000;

std::optional<message> move_of(const std::string& type, const json& object) {
  platform::table_move move;
  const char* entry_field = "post";
  if (type == "bet") {
    // A bet names its entry as a post or as a pair, and the exact set of fields depends on which
    // is there. With both there are six fields where five are wanted, and the message is refused.
    if (object.contains("pair")) entry_field = "pair";
    if (!has_only(object, {"type", "id", "seat", "kind", entry_field})) return std::nullopt;
    // An empty text passes this limit too; bet_of makes no bet of it, as of an unknown letter.
    const auto letter = text_field(object, "kind", 1);
    const auto entry = byte_field(object, entry_field);
    if (!letter || !entry) return std::nullopt;
    // A post named as a pair, or a pair as a post, names no entry the game has.
    const bool pair_wanted = *letter == "q";
    const bool pair_given = std::string_view(entry_field) == "pair";
    const auto entry_number = static_cast<records::game_int>(*entry);
    // For example, "w" with "pair":3 has pair_wanted false and pair_given true and becomes no bet.
    // The message is still read, so its id is there for an answer.
    move.bet =
        pair_wanted == pair_given ? bet_of(*letter, entry_number) : records::bet_kind::no_bet();
    move.what = platform::table_move::kind::bet;
  } else if (type == "unit") {
    if (!has_only(object, {"type", "id", "seat", "unit"})) return std::nullopt;
    const auto unit = number_field(object, "unit", most_unit);
    if (!unit) return std::nullopt;
    move.unit = static_cast<records::dollars>(*unit);
    move.what = platform::table_move::kind::unit;
  } else {
    // What is left is "leave", as message_of passes only three types on to here.
    if (!has_only(object, {"type", "id", "seat"})) return std::nullopt;
    move.what = platform::table_move::kind::leave_track;
  }
  // These two are common to all moves, and each branch above has made sure that they are there.
  const auto id = number_field(object, "id", most_move_id);
  const auto seat = byte_field(object, "seat");
  if (!id || !seat) return std::nullopt;
  move.player = static_cast<records::player_number>(*seat);
  return move_message{static_cast<std::uint32_t>(*id), move};
}

std::optional<message> message_of(const json& object) {
  // The order matters: "type" is looked up only in an object that has it, and get below would
  // throw if it were not a string.
  if (!object.is_object() || !object.contains("type") || !object.at("type").is_string()) {
    return std::nullopt;
  }
  const std::string type = object.at("type").get<std::string>();
  // A known type with the wrong fields fails its test, matches none of the later ones and ends at
  // the last return.
  if (type == "join" && has_only(object, {"type", "code", "name"})) {
    auto code = text_field(object, "code", longest_code_given);
    auto name = text_field(object, "name", longest_typed_name);
    // Only the form is judged here; whether it is the table's code is for check_code.
    if (!code || !name || !is_code_form(*code)) return std::nullopt;
    return join_message{std::move(*code), std::move(*name)};
  }
  if (type == "rejoin" && has_only(object, {"type", "token"})) {
    auto token = text_field(object, "token", token_digits);
    // text_field sets only an upper limit, so is_token must still refuse a token that is too
    // short.
    if (!token || !is_token(*token)) return std::nullopt;
    return rejoin_message{std::move(*token)};
  }
  if (type == "watch" && has_only(object, {"type", "code"})) {
    auto code = text_field(object, "code", longest_code_given);
    if (!code || !is_code_form(*code)) return std::nullopt;
    return watch_message{std::move(*code)};
  }
  if (type == "bet" || type == "unit" || type == "leave") return move_of(type, object);
  if (type == "continue" && has_only(object, {"type"})) return continue_message{};
  if (type == "give_up" && has_only(object, {"type"})) return give_up_message{};
  if (type == "ready" && has_only(object, {"type", "ready"}) && object.at("ready").is_boolean()) {
    return ready_message{object.at("ready").get<bool>()};
  }
  return std::nullopt;
}

// The main menu goes out as "betting". The return after the switch serves elsewhere and also any
// value outside the enum.
std::string_view phase_name(phase now) {
  switch (now) {
    case phase::main_menu:
      return "betting";
    case phase::turn:
      return "turn";
    case phase::race:
      return "race";
    case phase::elsewhere:
      break;
  }
  return "elsewhere";
}

std::string_view trend_name(platform::horse_trend trend) {
  switch (trend) {
    case platform::horse_trend::up:
      return "up";
    case platform::horse_trend::down:
      return "down";
    case platform::horse_trend::none:
      break;
  }
  return "none";
}

// The inverse of bet_of for the four real bets; the other two alternatives have no letter and give
// an empty text.
std::string_view letter_of(const records::bet_kind& kind) {
  switch (kind.alt) {
    case records::bet_kind::alternative::w:
      return "w";
    case records::bet_kind::alternative::p:
      return "p";
    case records::bet_kind::alternative::s:
      return "s";
    case records::bet_kind::alternative::q:
      return "q";
    case records::bet_kind::alternative::done_betting:
    case records::bet_kind::alternative::no_bet:
      break;
  }
  return "";
}

const platform::player_view* player_of(const platform::table_view& view, int seat) {
  // Seats count from 1 and the players from 0, so seat 2 is players[1]. Seat 0, a shared screen's,
  // and a seat beyond the game's players give null.
  if (seat < 1 || seat > static_cast<int>(view.players.size())) return nullptr;
  return &view.players.at(static_cast<std::size_t>(seat - 1));
}

json seats_json(const table_state& state) {
  json list = json::array();
  // Every seat is listed, also one for which the view has no player; its bets and balance are then
  // 0.
  for (int n = 1; n <= seat_count; ++n) {
    const seat& s = state.seats.at(n);
    const platform::player_view* player = player_of(state.view, n);
    list.push_back({{"seat", n},
                    {"name", platform::cp437_to_utf8(state.seats.label(n))},
                    {"taken", s.taken()},
                    {"here", s.connected},
                    {"ready", s.ready},
                    {"bets", player ? player->bets.size() : 0},
                    {"balance", player ? player->balance : 0}});
  }
  return list;
}

json field_json(const platform::table_view& view) {
  // Started as an array so that an empty field goes out as [] and not as null.
  json horses = json::array();
  for (const platform::horse_view& h : view.field) {
    horses.push_back({{"post", h.post},
                      {"name", platform::cp437_to_utf8(h.name)},
                      {"trend", trend_name(h.trend)},
                      {"win", h.win},
                      {"place", h.place},
                      {"show", h.show}});
  }
  return horses;
}

json pairs_json(const platform::table_view& view) {
  json pairs = json::array();
  for (const platform::pair_view& p : view.pairs)
    pairs.push_back({{"pair", p.pair}, {"odds", p.odds}});
  return pairs;
}

// The name is the seat's: a phone's name reaches the game's records only at the next main menu.
json you_json(const platform::player_view& player, int seat, const std::string& label) {
  // The entry of a bet is a post for w, p and s and a pair's number for q, so a page must read it
  // together with the kind.
  json bets = json::array();
  for (const platform::open_bet& b : player.bets)
    bets.push_back({{"kind", letter_of(b.kind)}, {"entry", b.kind.argument}, {"stake", b.stake}});
  json results = json::array();
  for (const platform::settled_bet& b : player.results) {
    results.push_back({{"kind", letter_of(b.kind)},
                       {"entry", b.kind.argument},
                       {"stake", b.stake},
                       {"paid", b.paid}});
  }
  return {{"seat", seat},
          {"name", platform::cp437_to_utf8(label)},
          {"balance", player.balance},
          {"unit", player.unit},
          {"bets", bets},
          {"results", results}};
}

}  // namespace

std::optional<message> read_message(std::string_view text) {
  // Tested before parsing, so an overlong text costs no more than this comparison.
  if (text.size() > longest_message) return std::nullopt;
  // The last argument turns exceptions off: a text that is not JSON comes back as a discarded
  // value.
  const json parsed = json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return std::nullopt;
  return message_of(parsed);
}

std::string seated_text(int seat, const std::string& token, const seating& seats) {
  // A braced list of pairs that each begin with a string becomes a JSON object.
  return json{{"type", "seated"},
              {"seat", seat},
              {"token", token},
              {"name", platform::cp437_to_utf8(seats.label(seat))}}
      .dump();
}

std::string_view code_of(refusal why) {
  // The pages get these texts and not the enum's numbers, so the enum may be reordered freely, but
  // a changed text must be changed in the pages too.
  switch (why) {
    case refusal::none:
      return "none";
    case refusal::too_many_tries:
      return "too_many_tries";
    case refusal::codes_paused:
      return "codes_paused";
    case refusal::wrong_code:
      return "wrong_code";
    case refusal::screens_full:
      return "screens_full";
    case refusal::table_full:
      return "table_full";
    case refusal::table_locked:
      return "table_locked";
    case refusal::name_taken:
      return "name_taken";
    case refusal::seat_held:
      return "seat_held";
    case refusal::no_such_token:
      return "no_such_token";
    case refusal::seat_freed:
      return "seat_freed";
  }
  return "none";
}

std::string refused_text(std::string_view code) {
  return json{{"type", "refused"}, {"code", code}}.dump();
}

std::string refused_text(refusal why) {
  return refused_text(code_of(why));
}

std::string refused_text(const name_why& why) {
  json text{{"type", "refused"}};
  switch (why.fault) {
    case name_fault::not_text:
      text["code"] = "name_unreadable";
      break;
    case name_fault::empty:
      text["code"] = "name_empty";
      break;
    case name_fault::too_long:
      text["code"] = "name_too_long";
      text["most"] = why.most;
      break;
    // The braces give the string a scope of its own, which a declaration inside a switch needs
    // when other labels may follow.
    case name_fault::unshown: {
      std::string character;
      platform::append_utf8(character, why.character);
      text["code"] = "name_character";
      text["character"] = character;
      break;
    }
  }
  return text.dump();
}

std::string answer_text(std::uint32_t id, platform::move_refusal why) {
  // "ok" is true exactly when there is no refusal, and only a refusal adds "code": a move taken
  // with id 3 is answered by the type, the id 3 and true.
  json text{{"type", "answer"}, {"id", id}, {"ok", why == platform::move_refusal::none}};
  if (why != platform::move_refusal::none) text["code"] = platform::code_of(why);
  return text.dump();
}

std::string table_text(const table_state& state, int seat, const std::string* code) {
  // "player" means something only during a turn and is 0, no seat's number, in the other phases.
  // The countdown goes out in milliseconds, so 1500 is a second and a half.
  json text{{"type", "table"},
            {"phase", phase_name(state.at.now)},
            {"player", state.at.now == phase::turn ? state.at.player : 0},
            {"seats", seats_json(state)},
            {"everyoneReady", state.seats.all_ready()},
            {"countdown", state.countdown.count()},
            {"continue", state.may_continue},
            {"locked", state.locked},
            {"field", field_json(state.view)},
            {"pairs", pairs_json(state.view)},
            {"units", records::betting_units}};
  // A phone whose seat has no player in the view gets no "you", just like a shared screen, so a
  // page must be ready for its absence.
  if (const platform::player_view* player = player_of(state.view, seat)) {
    text["you"] = you_json(*player, seat, state.seats.label(seat));
  }
  // A null pointer leaves the field out altogether; the caller decides who is given the code.
  if (code) text["code"] = *code;
  return text.dump();
}

}  // namespace hooves::host

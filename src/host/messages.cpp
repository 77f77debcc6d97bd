#include "host/messages.h"

#include <nlohmann/json.hpp>

#include "platform/cp437.h"

namespace hooves::host {

namespace {

using json = nlohmann::json;

constexpr std::size_t code_letters = 4;
constexpr std::size_t token_digits = 32;
constexpr std::size_t longest_typed_name = 64;  // bytes of UTF-8; the name check does the rest

bool has_only(const json& object, std::initializer_list<const char*> fields) {
  if (object.size() != fields.size()) return false;
  for (const char* field : fields) {
    if (!object.contains(field)) return false;
  }
  return true;
}

std::optional<std::string> text_field(const json& object, const char* field, std::size_t longest) {
  const json& value = object.at(field);
  if (!value.is_string()) return std::nullopt;
  std::string text = value.get<std::string>();
  if (text.size() > longest) return std::nullopt;
  return text;
}

bool is_code(std::string_view code) {
  return code.size() == code_letters &&
         std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool is_token(std::string_view token) {
  return token.size() == token_digits && std::all_of(token.begin(), token.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::optional<int> byte_field(const json& object, const char* field) {
  const json& value = object.at(field);
  if (!value.is_number_unsigned()) return std::nullopt;
  const auto number = value.get<std::uint64_t>();
  if (number > 255) return std::nullopt;
  return static_cast<int>(number);
}

std::optional<message> key_of(const json& object) {
  platform::key_stroke key;
  if (has_only(object, {"type", "code"})) {
    const auto code = byte_field(object, "code");
    if (!code || *code == platform::pc_keys::extended_prefix) return std::nullopt;
    key = platform::key_stroke::ordinary(static_cast<std::uint8_t>(*code));
  } else if (has_only(object, {"type", "code", "scan"})) {
    const auto code = byte_field(object, "code");
    const auto scan = byte_field(object, "scan");
    if (!code || !scan || *code != platform::pc_keys::extended_prefix) return std::nullopt;
    key = platform::key_stroke::extended(static_cast<std::uint8_t>(*scan));
  } else {
    return std::nullopt;
  }
  if (!is_phone_key(key)) return std::nullopt;
  return key_message{key};
}

std::optional<message> message_of(const json& object) {
  if (!object.is_object() || !object.contains("type") || !object.at("type").is_string()) {
    return std::nullopt;
  }
  const std::string type = object.at("type").get<std::string>();
  if (type == "join" && has_only(object, {"type", "code", "name"})) {
    auto code = text_field(object, "code", code_letters);
    auto name = text_field(object, "name", longest_typed_name);
    if (!code || !name || !is_code(*code)) return std::nullopt;
    return join_message{std::move(*code), std::move(*name)};
  }
  if (type == "rejoin" && has_only(object, {"type", "token"})) {
    auto token = text_field(object, "token", token_digits);
    if (!token || !is_token(*token)) return std::nullopt;
    return rejoin_message{std::move(*token)};
  }
  if (type == "watch" && has_only(object, {"type", "code"})) {
    auto code = text_field(object, "code", code_letters);
    if (!code || !is_code(*code)) return std::nullopt;
    return watch_message{std::move(*code)};
  }
  if (type == "key") return key_of(object);
  if (type == "ready" && has_only(object, {"type", "ready"}) && object.at("ready").is_boolean()) {
    return ready_message{object.at("ready").get<bool>()};
  }
  if (type == "run" && has_only(object, {"type"})) return run_message{};
  return std::nullopt;
}

json seats_json(const seating& seats) {
  json list = json::array();
  for (int n = 1; n <= seat_count; ++n) {
    const seat& s = seats.at(n);
    list.push_back({{"seat", n},
                    {"name", platform::cp437_to_utf8(seats.label(n))},
                    {"taken", s.taken()},
                    {"here", s.connected},
                    {"ready", s.ready}});
  }
  return list;
}

}  // namespace

std::optional<message> read_message(std::string_view text) {
  if (text.size() > longest_message) return std::nullopt;
  const json parsed = json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return std::nullopt;
  return message_of(parsed);
}

std::string seated_text(int seat, const std::string& token, const seating& seats) {
  return json{{"type", "seated"},
              {"seat", seat},
              {"token", token},
              {"name", platform::cp437_to_utf8(seats.label(seat))}}
      .dump();
}

std::string refused_text(std::string_view why) {
  return json{{"type", "refused"}, {"reason", why}}.dump();
}

std::string table_text(const seating& seats, const moment& at, const std::string* code) {
  json text{{"type", "table"},
            {"turn", platform::cp437_to_utf8(turn_line(at, seats))},
            {"player", at.now == phase::turn ? at.player : 0},
            {"seats", seats_json(seats)},
            {"everyoneReady", seats.all_ready()}};
  if (code) text["code"] = *code;
  return text.dump();
}

}  // namespace hooves::host

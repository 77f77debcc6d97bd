/*
 * Turns a whole game into checksummed JSON text and back, refusing on the way in whatever the game
 * would not have written. Encoding builds a game object, takes its checksum and wraps both in an
 * envelope with the format's name and version. Decoding peels these off in turn: size, nesting,
 * format, version, checksum, then each part of the game, and last the rules that span records. One
 * fault text runs through all the decoding steps; the first fault stops the rest, and a caller
 * gets a complete game or that reason.
 */
#include "saving/saved_game_json.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <tuple>

#include "records/invariants.h"
#include "saving/player_names.h"

namespace hooves::saving {

namespace {

using nlohmann::json;
using namespace records;

constexpr std::string_view format_name = "Hooves and Fortune saved game";
// The first format had no race member, the second no log's lines.
constexpr int first_format_version = 1;
// Half the range, 4611686018427387903, so a game picked up at the limit can still count on without
// overflow.
constexpr std::int64_t most_races = std::numeric_limits<std::int64_t>::max() / 2;
constexpr std::int64_t most_log_lines = most_races;
constexpr std::size_t game_mark_digits = 16;
// A race's line is the deepest: the line, its field, a horse, its odds.
constexpr int deepest_line_nesting = 4;
// The random source's state is a few thousand digits.
constexpr std::size_t longest_random_state = 1 << 14;

// Taken over the compact dump, whose keys nlohmann's json keeps sorted. Spacing and the order of
// keys in the file therefore do not matter, while a changed value does.
std::string checksum_of(const json& game) {
  return checksum_of_text(game.dump());
}

// one_of looks names up in these lists, so a value missing from its list could be written by
// encode but would be refused when read. The first entry is also the default that one_of gives
// after a fault.
constexpr std::array<bet_kind::alternative, 6> alternatives = {bet_kind::alternative::done_betting,
                                                               bet_kind::alternative::no_bet,
                                                               bet_kind::alternative::w,
                                                               bet_kind::alternative::p,
                                                               bet_kind::alternative::s,
                                                               bet_kind::alternative::q};
constexpr std::array<odds_kind, 4> odds_kinds = {odds_kind::win, odds_kind::place, odds_kind::show,
                                                 odds_kind::quinella};
constexpr std::array<history_kind, 4> history_kinds = {history_kind::run, history_kind::w,
                                                       history_kind::p, history_kind::s};
constexpr std::array<finish_mark, 3> finish_marks = {finish_mark::w, finish_mark::p,
                                                     finish_mark::s};

// These names are part of the file format: changing one makes older saves unreadable. The empty
// text at the end is reached only by a value outside the enum, and no listed name matches it.
constexpr std::string_view name_of(bet_kind::alternative alt) {
  switch (alt) {
    case bet_kind::alternative::done_betting:
      return "done_betting";
    case bet_kind::alternative::no_bet:
      return "no_bet";
    case bet_kind::alternative::w:
      return "w";
    case bet_kind::alternative::p:
      return "p";
    case bet_kind::alternative::s:
      return "s";
    case bet_kind::alternative::q:
      return "q";
  }
  return "";
}

constexpr std::array<menu_role, 5> menu_roles = {
    menu_role::normal, menu_role::select, menu_role::border, menu_role::status, menu_role::help};

constexpr std::string_view name_of(menu_role role) {
  switch (role) {
    case menu_role::normal:
      return "normal";
    case menu_role::select:
      return "select";
    case menu_role::border:
      return "border";
    case menu_role::status:
      return "status";
    case menu_role::help:
      return "help";
  }
  return "";
}
using records::name_of;

// Reads the fields of one JSON object, each checked for its type and range. The first fault
// is kept and every later read gives a default, so a record is read straight through and
// judged once at its end.
class fields {
 public:
  // Holds references to the object and to the fault, so both must outlive it. The fault is shared
  // with the caller: when it is already set, every read here gives its default.
  fields(const json& object, std::string where, std::string& fault)
      : object_(object), where_(std::move(where)), fault_(fault) {
    if (!object_.is_object()) fail("is not an object");
  }

  // Both bounds are allowed values. A missing, mistyped or out-of-range number sets the fault and
  // gives 0, so the result counts only once done() has said yes.
  std::int64_t integer(const char* key, std::int64_t least, std::int64_t most) {
    const json* value = field(key);
    if (!value) return 0;
    if (!value->is_number_integer()) {
      fail(std::string("'") + key + "' is not a whole number");
      return 0;
    }
    std::int64_t number = 0;
    // The parser stores numbers without a minus sign as unsigned. One such as 9223372036854775808
    // fits there but not in an int64, so it is refused before the cast could turn it negative.
    if (value->is_number_unsigned()) {
      const auto positive = value->get<std::uint64_t>();
      if (positive > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        fail(std::string("'") + key + "' is out of range");
        return 0;
      }
      number = static_cast<std::int64_t>(positive);
    } else {
      number = value->get<std::int64_t>();
    }
    if (number < least || number > most) {
      fail(std::string("'") + key + "' is out of range");
      return 0;
    }
    return number;
  }

  // The bounds are those of game_int itself, so the cast cannot lose anything.
  game_int small(const char* key) {
    return static_cast<game_int>(
        integer(key, std::numeric_limits<game_int>::min(), std::numeric_limits<game_int>::max()));
  }
  dollars money(const char* key) { return integer(key, -most_dollars, most_dollars); }

  std::string text(const char* key) {
    const json* value = field(key);
    if (!value) return "";
    if (!value->is_string()) {
      fail(std::string("'") + key + "' is not a text");
      return "";
    }
    return value->get<std::string>();
  }

  // One of a fixed set of names, as name_of writes them.
  template <class E, std::size_t N>
  E one_of(const char* key, const std::array<E, N>& all) {
    // After a fault this is empty and matches no name, and the first entry comes back as the
    // default.
    const std::string written = text(key);
    for (const E e : all) {
      if (name_of(e) == written) return e;
    }
    if (fault_.empty()) fail(std::string("'") + key + "' names nothing the game knows");
    return all.front();
  }

  // A field of any type, for the caller to look into; null after a fault.
  const json* member(const char* key) { return field(key); }
  // True when the object has a field that may be left out.
  bool has(const char* key) const { return object_.contains(key); }

  // True when every field was good and there was no other.
  bool done() {
    // Compares the number of fields read with the number the object has. Each key must therefore
    // be read exactly once, and an optional one that is present must be read too, or a good object
    // is refused. With four fields and three read, the object is refused.
    if (fault_.empty() && object_.size() != read_) fail("has fields the game does not know");
    return fault_.empty();
  }

 private:
  const json* field(const char* key) {
    // One fault ends all reading, so a pointer from member() may be followed only after done() has
    // returned true.
    if (!fault_.empty()) return nullptr;
    const auto found = object_.find(key);
    if (found == object_.end()) {
      fail(std::string("'") + key + "' is missing");
      return nullptr;
    }
    ++read_;
    return &*found;
  }
  void fail(const std::string& what) {
    // Gives texts such as "bet record 1 'player' is missing": the place first, then the complaint.
    if (fault_.empty()) fault_ = where_ + " " + what;
  }

  const json& object_;
  std::string where_;
  std::string& fault_;
  std::size_t read_ = 0;
};

// Each record kind as a JSON object, and back.
json encode(const bet& r) {
  // A list of pairs that each begin with a text becomes a JSON object, not an array. The keys have
  // to match those the decode below asks for, since a key missing or left over fails the record.
  return {{"player", r.player},
          {"kind", name_of(r.kind.alt)},
          {"entry", r.kind.argument},
          {"amount", r.amount}};
}
// The second parameter is never used; its type alone picks the overload for the record kind. The
// record returned may hold defaults, and the caller must ask done() before keeping it.
bet decode(fields& f, bet*) {
  bet r;
  r.player = f.small("player");
  r.kind.alt = f.one_of("kind", alternatives);
  r.kind.argument = f.small("entry");
  r.amount = f.money("amount");
  return r;
}
json encode(const won_bet& r) {
  return {{"player", r.player}, {"kind", name_of(r.kind)}, {"entry", r.entry}};
}
won_bet decode(fields& f, won_bet*) {
  // The values fill the record by position, so their order is that of its members. Braces evaluate
  // from left to right, so the fault kept is that of the first bad field.
  return {f.small("player"), f.one_of("kind", odds_kinds), f.small("entry")};
}
json encode(const winnings& r) {
  return {{"player", r.player}, {"amount", r.amount}};
}
winnings decode(fields& f, winnings*) {
  return {f.small("player"), f.money("amount")};
}
json encode(const bookie& r) {
  return {{"amount", r.amount}};
}
bookie decode(fields& f, bookie*) {
  return {f.money("amount")};
}
json encode(const max_bet& r) {
  return {{"amount", r.amount}};
}
max_bet decode(fields& f, max_bet*) {
  return {f.money("amount")};
}
json encode(const current_player& r) {
  return {{"player", r.player}};
}
current_player decode(fields& f, current_player*) {
  return {f.small("player")};
}
json encode(const player_bet_unit& r) {
  return {{"player", r.player}, {"unit", r.unit}};
}
player_bet_unit decode(fields& f, player_bet_unit*) {
  return {f.small("player"), f.money("unit")};
}
json encode(const horse_id& r) {
  return {{"post", r.post}, {"stable", r.stable}};
}
horse_id decode(fields& f, horse_id*) {
  return {f.small("post"), f.small("stable")};
}
json encode(const horse_position& r) {
  return {{"post", r.post}, {"column", r.column}};
}
horse_position decode(fields& f, horse_position*) {
  return {f.small("post"), f.small("column")};
}
json encode(const horse_result& r) {
  return {{"post", r.post}, {"mark", name_of(r.mark)}};
}
horse_result decode(fields& f, horse_result*) {
  return {f.small("post"), f.one_of("mark", finish_marks)};
}
json encode(const horse_history& r) {
  return {{"stable", r.stable}, {"kind", name_of(r.kind)}, {"count", r.count}};
}
horse_history decode(fields& f, horse_history*) {
  return {f.small("stable"), f.one_of("kind", history_kinds), f.small("count")};
}
json encode(const horse_odds& r) {
  return {{"entry", r.entry}, {"kind", name_of(r.kind)}, {"odds", r.odds}};
}
horse_odds decode(fields& f, horse_odds*) {
  return {f.small("entry"), f.one_of("kind", odds_kinds), f.small("odds")};
}
json encode(const horse_old_new_speed& r) {
  return {{"stable", r.stable}, {"old_speed", r.old_speed}, {"new_speed", r.new_speed}};
}
horse_old_new_speed decode(fields& f, horse_old_new_speed*) {
  return {f.small("stable"), f.small("old_speed"), f.small("new_speed")};
}
json encode(const menu_choice& r) {
  return {{"name", r.name}, {"index", r.index}};
}
menu_choice decode(fields& f, menu_choice*) {
  return {f.text("name"), f.small("index")};
}
json encode(const menu_window& r) {
  return {{"number", r.number}};
}
menu_window decode(fields& f, menu_window*) {
  return {f.small("number")};
}
json encode(const menu_attr& r) {
  return {{"role", name_of(r.role)}, {"attribute", r.attribute}};
}
menu_attr decode(fields& f, menu_attr*) {
  return {f.one_of("role", menu_roles), f.small("attribute")};
}

// The kinds in their order, each with its name in the file.
template <class R>
struct kind_name;
// The text is the type's own name, so renaming a record type also renames its list in the file and
// shuts out saves written before.
#define HOOVES_KIND_NAME(kind)                 \
  template <>                                  \
  struct kind_name<kind> {                     \
    static constexpr const char* text = #kind; \
  };
HOOVES_KIND_NAME(bet)
HOOVES_KIND_NAME(won_bet)
HOOVES_KIND_NAME(winnings)
HOOVES_KIND_NAME(bookie)
HOOVES_KIND_NAME(max_bet)
HOOVES_KIND_NAME(current_player)
HOOVES_KIND_NAME(player_bet_unit)
HOOVES_KIND_NAME(horse_id)
HOOVES_KIND_NAME(horse_position)
HOOVES_KIND_NAME(horse_result)
HOOVES_KIND_NAME(horse_history)
HOOVES_KIND_NAME(horse_odds)
HOOVES_KIND_NAME(horse_old_new_speed)
HOOVES_KIND_NAME(menu_choice)
HOOVES_KIND_NAME(menu_window)
HOOVES_KIND_NAME(menu_attr)
#undef HOOVES_KIND_NAME

using every_kind =
    std::tuple<bet, won_bet, winnings, bookie, max_bet, current_player, player_bet_unit, horse_id,
               horse_position, horse_result, horse_history, horse_odds, horse_old_new_speed,
               menu_choice, menu_window, menu_attr>;

// Calls f once for each kind, in the tuple's order, with a pointer to a default record. Only the
// pointer's type is of use, to choose the list name and the encode or decode overload. A new kind
// needs an entry in the tuple, a kind_name, and both overloads.
template <class F>
void for_every_kind(F&& f) {
  std::apply([&f](auto... kinds) { (f(&kinds), ...); }, every_kind{});
}

json encode_records(const record_store& store) {
  json out = json::object();
  for_every_kind([&](auto* kind) {
    using R = std::remove_pointer_t<decltype(kind)>;
    // A kind with no records still gets its empty list, because decode_records refuses a save in
    // which a list is missing.
    json list = json::array();
    for (const R& r : store.all<R>())
      list.push_back(encode(r));
    out[kind_name<R>::text] = std::move(list);
  });
  return out;
}

// Adds to the store as it goes, so after a fault the store holds a part of the records and must be
// thrown away, as decode does.
void decode_records(const json& in, record_store& store, std::string& fault) {
  if (!in.is_object()) {
    fault = "the records are not an object";
    return;
  }
  std::size_t kinds = 0;
  for_every_kind([&](auto* kind) {
    using R = std::remove_pointer_t<decltype(kind)>;
    // The walk over the kinds cannot be broken off, so after a fault the remaining kinds each
    // return at once and leave the first fault standing.
    if (!fault.empty()) return;
    const auto list = in.find(kind_name<R>::text);
    if (list == in.end() || !list->is_array()) {
      fault = std::string("the records have no list of ") + kind_name<R>::text;
      return;
    }
    ++kinds;
    std::size_t n = 0;
    for (const json& item : *list) {
      // Records are counted from 1 within their kind, so the fault points to a place a reader can
      // find in the file.
      fields f(item, std::string(kind_name<R>::text) + " record " + std::to_string(++n), fault);
      const R r = decode(f, static_cast<R*>(nullptr));
      if (!f.done()) return;
      store.add_record(r);
    }
  });
  // Every known kind has been found by now, so a larger object must hold a name that is none of
  // them.
  if (fault.empty() && in.size() != kinds) fault = "the records hold a kind the game does not know";
}

json encode_tally(const tally& kept) {
  json players = json::array();
  for (const player_tally& p : kept.players) {
    players.push_back({{"staked", p.staked}, {"won", p.won}, {"taken_away", p.taken_away}});
  }
  return {{"races", kept.races}, {"players", std::move(players)}};
}

void decode_tally(const json& in, tally& kept, std::string& fault) {
  fields f(in, "the tally", fault);
  kept.races = f.integer("races", 0, most_races);
  const json* players = f.member("players");
  if (!f.done()) return;
  // Settled before the loop, which indexes the kept players by n without a check of its own.
  if (!players->is_array() || players->size() != static_cast<std::size_t>(player_count)) {
    fault = "the tally does not list five players";
    return;
  }
  std::size_t n = 0;
  for (const json& p : *players) {
    // n is still the index here, so the first player is called player 1; the next line uses n and
    // then moves it on.
    fields of_player(p, "the tally of player " + std::to_string(n + 1), fault);
    player_tally& t = kept.players[n++];
    t.staked = of_player.integer("staked", 0, most_dollars);
    t.won = of_player.integer("won", 0, most_dollars);
    // Unlike the amounts staked and won, this one may be negative.
    t.taken_away = of_player.money("taken_away");
    if (!of_player.done()) return;
  }
}

json encode_decider(const race_decider& decider) {
  return {{"random_state", decider.random_state}, {"under_way", decider.race_under_way}};
}

// Checks only the shape of the race. Whether the random state can be taken up is found out later,
// by load_saved_game.
void decode_decider(const json& in, race_decider& decider, std::string& fault) {
  fields f(in, "the race", fault);
  decider.random_state = f.text("random_state");
  const json* under_way = f.member("under_way");
  if (!f.done()) return;
  // fields has no reader for true and false, so the member is taken raw and its type checked here.
  if (!under_way->is_boolean()) {
    fault = "the race's 'under_way' is not true or false";
    return;
  }
  decider.race_under_way = under_way->get<bool>();
  // Exactly 16384 characters still pass.
  if (decider.random_state.size() > longest_random_state) {
    fault = "the race's random state is far too long";
  }
}

// Names as the save keeps them: each exactly as the screen would take it.
void decode_names(const json& in, std::vector<std::string>& names, std::string& fault) {
  // Fewer names than players is allowed, and so is an empty list.
  if (!in.is_array() || in.size() > static_cast<std::size_t>(player_count)) {
    fault = "the names are not a list of up to five";
    return;
  }
  for (const json& name : in) {
    if (!name.is_string()) {
      fault = "a name is not a text";
      return;
    }
    const auto shown = screen_name(name.get<std::string>());
    // The name must come back unchanged from the trip to the screen's form and out again. One that
    // the conversion would alter is refused, not quietly corrected.
    if (!shown || utf8_name(*shown) != name.get<std::string>()) {
      fault = "name " + std::to_string(names.size() + 1) + " is not a name the game gives";
      return;
    }
    // Kept in the screen's form, which encode_saved_game turns back with utf8_name.
    names.push_back(*shown);
  }
}

json encode_log_lines(const log_account& account) {
  return {{"game", account.game}, {"next", account.next_line}, {"owed", account.owed}};
}

// Lower-case digits only: a mark with A to F in capitals is refused.
bool is_game_mark(const std::string& text) {
  return text.size() == game_mark_digits &&
         text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// A line owed to the log is one line of a JSON object marked as a line this game has given.
bool is_owed_line(const std::string& line, const log_account& account) {
  // The first newline must be the last character, so there is exactly one. The test for empty has
  // to come first: size() - 1 would wrap round to npos, the very value find gives when there is no
  // newline, and an empty line would pass.
  if (line.empty() || line.find('\n') != line.size() - 1) return false;
  bool too_deep = false;
  // The last argument makes bad JSON come back as a discarded value instead of an exception, and a
  // discarded value is no object, so the check below refuses it.
  const json parsed = json::parse(
      line,
      [&too_deep](int depth, json::parse_event_t, json&) {
        if (depth > deepest_line_nesting) too_deep = true;
        return !too_deep;
      },
      false);
  if (too_deep || !parsed.is_object()) return false;
  const auto game = parsed.find("game");
  const auto number = parsed.find("line");
  // With a next line of 5, the numbers 1 to 4 are good and 5 is not, as it has yet to be given
  // out. The next line is at least 1 by now, so its cast to unsigned holds.
  return game != parsed.end() && *game == account.game && number != parsed.end() &&
         number->is_number_unsigned() && number->get<std::uint64_t>() >= 1 &&
         number->get<std::uint64_t>() < static_cast<std::uint64_t>(account.next_line);
}

void decode_log_lines(const json& in, log_account& account, std::string& fault) {
  fields f(in, "the log's lines", fault);
  account.game = f.text("game");
  account.next_line = f.integer("next", 1, most_log_lines);
  const json* owed = f.member("owed");
  if (!f.done()) return;
  // Checked before the owed lines, because each of them is compared with this mark.
  if (!is_game_mark(account.game)) {
    fault = "the log's lines bear a game mark that is not 16 hex digits";
    return;
  }
  if (!owed->is_array()) {
    fault = "the log's owed lines are not a list";
    return;
  }
  for (const json& line : *owed) {
    if (!line.is_string() || !is_owed_line(line.get<std::string>(), account)) {
      fault = "owed line " + std::to_string(account.owed.size() + 1) +
              " is not a line of this game's log";
      return;
    }
    account.owed.push_back(line.get<std::string>());
  }
}

// A log the game had opened: an absolute name of a file, as the game writes it.
bool is_log_name(const std::string& name) {
  // At most 4095 bytes. A closing slash would name a folder, which rules out "/" as well, and a
  // null would cut the name short when it is passed to the system.
  constexpr std::size_t longest_path = 4096;
  return !name.empty() && name.front() == '/' && name.back() != '/' && name.size() < longest_path &&
         name.find('\0') == std::string::npos;
}

}  // namespace

// FNV-1a: enough to tell a damaged or hand-edited file, and the same in every front end.
std::string checksum_of_text(std::string_view text) {
  std::uint64_t hash = 14695981039346656037u;
  for (const char c : text) {
    // Through unsigned char, so that a byte above 127 hashes alike whether char is signed or not.
    // The product wraps at 64 bits, as FNV-1a intends; the text "a" gives af63dc4c8601ec8c.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211u;
  }
  // Sixteen digits, padded with zeros, and the closing null.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

std::string encode_saved_game(const record_store& records, std::span<const std::string> names,
                              const tally& kept, const race_decider& decider,
                              std::string_view log_file, const log_account& log_lines) {
  json listed = json::array();
  for (const std::string& name : names)
    listed.push_back(utf8_name(name));
  json game = {{"records", encode_records(records)},
               {"names", std::move(listed)},
               {"tally", encode_tally(kept)},
               {"race", encode_decider(decider)}};
  // The log's lines are written only beside a log's name, and only when the game has a mark, since
  // decoding refuses the one without the other.
  if (!log_file.empty()) {
    game["log"] = std::string(log_file);
    if (!log_lines.game.empty()) game["log_lines"] = encode_log_lines(log_lines);
  }
  // Braced entries are evaluated in order, so the checksum is taken while the game is still there,
  // before the last entry moves it away.
  json file = {{"format", format_name},
               {"version", save_format_version},
               {"checksum", checksum_of(game)},
               {"game", std::move(game)}};
  // Indented by one space for the file; the checksum was taken over the compact form and is not
  // affected.
  return file.dump(1) + "\n";
}

namespace {

// Returns nothing exactly when it has set the fault, which has to be empty on entry. The fault is
// a predicate without a subject, such as "is not readable JSON"; the callers put the subject
// before it.
std::optional<saved_game> decode(std::string_view bytes, std::string& fault) {
  if (bytes.size() > largest_save) {
    fault = "is far too large to be a saved game";
    return std::nullopt;
  }
  bool too_deep = false;
  const json file = json::parse(
      bytes.begin(), bytes.end(),
      [&too_deep](int depth, json::parse_event_t, json&) {
        // Nothing deeper is kept, so nothing deep is ever walked.
        if (depth > deepest_nesting) too_deep = true;
        return !too_deep;
      },
      false);
  // Asked before the test for discarded JSON: turning away what is too deep also discards the
  // values around it, and the fault would wrongly blame the syntax.
  if (too_deep) {
    fault = "is nested far deeper than a saved game";
    return std::nullopt;
  }
  if (file.is_discarded()) {
    fault = "is not readable JSON";
    return std::nullopt;
  }
  // Looked at before the strict reading starts, so some other JSON file is told that it is no
  // saved game, not that a field is missing.
  const auto format = file.is_object() ? file.find("format") : file.end();
  if (format == file.end() || *format != format_name) {
    fault = "is not a saved game of Hooves and Fortune";
    return std::nullopt;
  }

  fields top(file, "the saved game", fault);
  // The format is known to be right; it is read again only so that done() counts it among the four
  // fields.
  top.text("format");
  // Takes the whole range, so that an odd version gets the message about versions and not one
  // about a number out of range.
  const std::int64_t version = top.integer("version", std::numeric_limits<std::int64_t>::min(),
                                           std::numeric_limits<std::int64_t>::max());
  // A missing version reads as 0 and would look too old, so the test for a fault keeps "'version'
  // is missing" from being overwritten.
  if (fault.empty() && (version < first_format_version || version > save_format_version)) {
    fault = "is of format version " + std::to_string(version) + "; this game reads version " +
            std::to_string(save_format_version);
    return std::nullopt;
  }
  const std::string checksum = top.text("checksum");
  const json* game = top.member("game");
  if (!top.done()) return std::nullopt;
  // Computed afresh from the parsed game and compared before any part of it is decoded, so damage
  // is reported as damage and not as some odd field.
  if (checksum != checksum_of(*game)) {
    fault = "fails its checksum";
    return std::nullopt;
  }

  fields parts(*game, "the game", fault);
  const json* records = parts.member("records");
  const json* names = parts.member("names");
  const json* kept = parts.member("tally");
  // The first format's games had no race under way, and the second's had not marked their
  // log's lines.
  const json* race = version == first_format_version ? nullptr : parts.member("race");
  saved_game loaded;
  if (parts.has("log")) loaded.log_file = parts.text("log");
  // In an older format the lines are left unread, so a save of that format which has them is
  // refused by done() for a field the game does not know.
  const json* lines = version == save_format_version && parts.has("log_lines")
                          ? parts.member("log_lines")
                          : nullptr;
  if (!parts.done()) return std::nullopt;
  // Goes by whether the field is there, not by the text, since an empty name also has to be
  // refused.
  if (parts.has("log") && !is_log_name(loaded.log_file)) {
    fault = "names a results log that is no absolute file name";
    return std::nullopt;
  }
  if (lines && !parts.has("log")) {
    fault = "keeps lines of a results log it does not name";
    return std::nullopt;
  }
  // The decoders from here on set the fault without looking at it first, so each runs only while
  // it is empty; otherwise a later fault would hide the first.
  decode_records(*records, loaded.records, fault);
  if (fault.empty()) decode_names(*names, loaded.names, fault);
  if (fault.empty()) decode_tally(*kept, loaded.tally, fault);
  if (fault.empty() && race) decode_decider(*race, loaded.decider, fault);
  if (fault.empty() && lines) decode_log_lines(*lines, loaded.log_lines, fault);
  if (!fault.empty()) return std::nullopt;
  // Comes last because these rules concern the records together and need the whole store filled.
  if (const std::string broken = broken_invariant(loaded.records); !broken.empty()) {
    fault = "breaks a rule of the game: " + broken;
    return std::nullopt;
  }
  return loaded;
}

}  // namespace

// Turns the inner decoder's pair of optional and fault text into one result, moving the game out
// instead of copying its records.
result<saved_game> decode_saved_game(std::string_view bytes) {
  std::string fault;
  auto loaded = decode(bytes, fault);
  if (!loaded) return failure{std::move(fault)};
  return std::move(*loaded);
}

}  // namespace hooves::saving

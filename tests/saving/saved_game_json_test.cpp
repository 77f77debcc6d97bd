/*
 * Checks that a game written out as a checksummed JSON file comes back whole, and that a damaged
 * or foreign file is turned away with its exact fault. One fixture supplies the records, names,
 * tally and race state, and most tests start from its encoded bytes: they decode and encode them
 * again, or parse them, change a member and decode the result. A change inside "game" has to be
 * signed anew, or the checksum would stop it before the check under test is reached. Saves of
 * older formats are made from a current one by lowering "version" and erasing what that format
 * lacked. The last two tests need no fixture: they cover the random source's state and the size
 * limit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/random.h"
#include "records/updates.h"
#include "saving/results_log.h"
#include "saving/saved_game_json.h"
#include "support/fixtures.h"
#include "support/headless_game.h"

namespace hooves::saving {
namespace {

using nlohmann::json;

// A game part-way through an evening: a drawn field, bets of two players, a unit changed, a
// race's results and won marks, remembered menu choices and an open menu window.
struct evening {
  testing::headless_game h;
  // Handed to the encoder by itself and not read from the game in h, so a test compares a loaded
  // tally with this one.
  tally kept;
  std::vector<std::string> names = {"Anna", "B\x94rje"};  // "Börje" in code page 437

  // The fault cases below reach into these records by index, for example the second bet and the
  // first bookie, winnings and betting unit records. Taking one away here would make such a case
  // damage something that is not there.
  evening() {
    records::record_store& r = h.records();
    testing::lay_out_screen(h.g);
    testing::place_example_field(h.g);
    records::add_to_bookie(r, 14);
    records::add_to_winnings(r, 1, -12);
    records::add_to_winnings(r, 2, -2);
    records::set_bet_unit(r, 1, 10);
    records::set_current_player(r, 2);
    r.add_record_first(records::bet{1, records::bet_kind::w(3), 10});
    r.add_record_first(records::bet{1, records::bet_kind::q(35), 2});
    r.add_record_first(records::bet{2, records::bet_kind::s(1), 2});
    r.add_record(records::won_bet{2, records::odds_kind::place, 4});
    // Posts 1 to 5 get the positions 21 to 25, so a mix-up of posts or positions in the round trip
    // would show.
    for (records::post_number p = 1; p <= 5; ++p)
      r.add_record(records::horse_position{p, static_cast<records::game_int>(20 + p)});
    r.add_record(records::horse_result{4, records::finish_mark::w});
    r.add_record(records::horse_result{2, records::finish_mark::p});
    r.add_record(records::horse_history{2, records::history_kind::run, 7});
    r.add_record(records::horse_history{2, records::history_kind::p, 1});
    // A run count as the game leaves it after 32 768 outings: wrapped.
    r.add_record(records::horse_history{3, records::history_kind::run, -32768});
    r.add_record(records::menu_choice{"main", 2});
    r.add_record(records::menu_choice{"quinella", 9});
    r.add_record(records::menu_window{100});
    // The tally holds a negative number in its last value, so the round trip also covers a tally
    // field that may fall below zero, unlike 'staked', which is refused at -1.
    kept.races = 4;
    kept.of(1) = {12, 0, 0};
    kept.of(2) = {8, 6, -3};
  }
  // Saved as Run Race begins, with the state of a random source that has drawn.
  race_decider decider{[] {
                         // One draw is made before the state is taken, so what is saved is a
                         // source in use and not one that a seed alone would give. The true after
                         // it marks the race as under way.
                         platform::seeded_random random(7);
                         random.random_fraction();
                         return random.state();
                       }(),
                       true};
  // Encodes afresh at each call and names no log, so the result has neither a log name nor owed
  // lines. Tests that need a log call the encoder themselves.
  std::string bytes() { return encode_saved_game(h.records(), names, kept, decider); }
};

TEST(SavedGame, ARoundTripGivesTheSameGameAndTheSameBytes) {
  evening e;
  const std::string bytes = e.bytes();
  auto loaded = decode_saved_game(bytes);
  // Stops the test here on a refusal, as the lines below read through a value that a refused load
  // does not have.
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_TRUE(loaded->records == e.h.records());
  EXPECT_EQ(loaded->names, e.names);
  EXPECT_EQ(loaded->tally, e.kept);
  EXPECT_EQ(loaded->decider, e.decider);
  // Comparing the bytes as well as the parts shows that the encoding is stable: loading and saving
  // again without playing leaves the file as it was.
  EXPECT_EQ(encode_saved_game(loaded->records, loaded->names, loaded->tally, loaded->decider),
            bytes);
  // The name is kept as UTF-8, so that the file reads as it was typed.
  EXPECT_NE(bytes.find("B\xc3\xb6rje"), std::string::npos);
}

// Re-signs a changed game, so that what is tested is the check behind the checksum.
std::string signed_file(json& file) {
  // The checksum is taken over the compact dump of "game" alone. "format" and "version" lie
  // outside it, so a change to them leaves the signature good. The file passed in is altered too,
  // not just the text returned.
  file["checksum"] = checksum_of_text(file["game"].dump());
  return file.dump();
}

TEST(SavedGame, TheResultsLogIsKeptByItsAbsoluteName) {
  evening e;
  const std::string bytes =
      encode_saved_game(e.h.records(), e.names, e.kept, {}, "/home/a/races.log");
  const auto loaded = decode_saved_game(bytes);
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ(loaded->log_file, "/home/a/races.log");
  EXPECT_EQ(encode_saved_game(loaded->records, loaded->names, loaded->tally, loaded->decider,
                              loaded->log_file),
            bytes);
  EXPECT_EQ(decode_saved_game(e.bytes())->log_file, "") << "a game without a log";
  // Without a log the member is left out, not written as an empty text; an empty text is itself
  // refused, as the cases below show.
  EXPECT_EQ(json::parse(e.bytes())["game"].contains("log"), false);

  struct name_case {
    // Kept as JSON and not as a string, so that a case can put a number where a text belongs.
    json name;
    std::string fault;
  };
  // Being absolute is not enough: "/home/a/" starts with a slash but ends as a folder. The name
  // with a zero byte is built with its length of 9, since a plain literal would end at that byte
  // and become the valid "/home/a".
  const std::vector<name_case> cases = {
      {"races.log", "names a results log that is no absolute file name"},
      {"", "names a results log that is no absolute file name"},
      {"/home/a/", "names a results log that is no absolute file name"},
      {std::string("/home/a\0b", 9), "names a results log that is no absolute file name"},
      {std::string(5000, '/'), "names a results log that is no absolute file name"},
      {7, "the game 'log' is not a text"},
  };
  for (const name_case& c : cases) {
    json file = json::parse(bytes);
    file["game"]["log"] = c.name;
    // Signed after the change; with the old checksum the refusal would be about the checksum and
    // not about the name.
    file["checksum"] = checksum_of_text(file["game"].dump());
    const auto refused = decode_saved_game(file.dump());
    EXPECT_FALSE(refused) << c.name;
    EXPECT_EQ(refused.error(), c.fault) << c.name;
  }
}

// The lines a game owes its log are kept beside the log's name, each checked as a line of
// this game's log before it can reach the log.
TEST(SavedGame, TheLinesOwedToTheLogAreKeptWithItsName) {
  evening e;
  const std::string mark = "0123456789abcdef";
  // The next line number is 4 and the owed lines are numbered 2 and 3: an owed line must bear the
  // account's mark and a number below the next one.
  const log_account account{
      mark,
      4,
      {race_log_line(e.h.g, {mark, 2}, 0, 4, {}), unit_log_line(e.h.g, {mark, 3}, 60, 4, 1)}};
  const std::string bytes =
      encode_saved_game(e.h.records(), e.names, e.kept, {}, "/home/a/races.log", account);
  const auto loaded = decode_saved_game(bytes);
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ(loaded->log_lines, account);
  EXPECT_EQ(encode_saved_game(loaded->records, loaded->names, loaded->tally, loaded->decider,
                              loaded->log_file, loaded->log_lines),
            bytes);
  // Given an account but no log name, the encoder drops the lines quietly. The decoder is stricter
  // and refuses a file in that state, as the nameless case below shows.
  EXPECT_FALSE(
      json::parse(encode_saved_game(e.h.records(), e.names, e.kept, {}, "", account))["game"]
          .contains("log_lines"))
      << "no lines without a log";

  const std::string not_ours = "owed line 1 is not a line of this game's log";
  struct lines_case {
    const char* change;
    std::function<void(json&)> damage;  // given the game's "log_lines"
    std::string fault;
  };
  const lines_case cases[] = {
      {"a mark in capitals", [](json& l) { l["game"] = "0123456789ABCDEF"; },
       "the log's lines bear a game mark that is not 16 hex digits"},
      {"a short mark", [](json& l) { l["game"] = "0123"; },
       "the log's lines bear a game mark that is not 16 hex digits"},
      {"no next number", [](json& l) { l.erase("next"); }, "the log's lines 'next' is missing"},
      {"a next number of 0", [](json& l) { l["next"] = 0; },
       "the log's lines 'next' is out of range"},
      {"owed lines that are no list", [](json& l) { l["owed"] = "x"; },
       "the log's owed lines are not a list"},
      {"a line of another game",
       [](json& l) {
         // The number 2 is the one the good line has, so the mark alone is wrong. The newline
         // stands in a literal of its own because a raw string would keep \n as two characters.
         l["owed"][0] = R"({"event":"unit","game":"fedcba9876543210","line":2})"
                        "\n";
       },
       not_ours},
      {"a line numbered from the next on",
       [](json& l) {
         // Here the mark is right and the number equals the next one, 4, which is the lowest
         // number that is refused.
         l["owed"][0] = R"({"event":"unit","game":"0123456789abcdef","line":4})"
                        "\n";
       },
       not_ours},
      {"two lines in one",
       [](json& l) {
         // Each half is a good line with its newline, so the entry is refused for holding two
         // lines, not for what they say.
         l["owed"][0] = l["owed"][1].get<std::string>() + l["owed"][1].get<std::string>();
       },
       not_ours},
      {"no newline",
       [](json& l) {
         std::string line = l["owed"][0];
         line.pop_back();
         l["owed"][0] = line;
       },
       not_ours},
      {"no JSON", [](json& l) { l["owed"][0] = "a race\n"; }, not_ours},
      {"a number for a line", [](json& l) { l["owed"][0] = 7; }, not_ours},
      {"a line nested deep",
       [](json& l) { l["owed"][0] = std::string(10'000, '[') + std::string(10'000, ']') + "\n"; },
       not_ours},
  };
  const json good = json::parse(bytes);
  for (const lines_case& c : cases) {
    // Works on a copy, so the damage of one case does not carry over into the next.
    json file = good;
    c.damage(file["game"]["log_lines"]);
    const auto refused = decode_saved_game(signed_file(file));
    EXPECT_FALSE(refused) << c.change;
    EXPECT_EQ(refused.error(), c.fault) << c.change;
  }
  json nameless = good;
  nameless["game"].erase("log");
  EXPECT_EQ(decode_saved_game(signed_file(nameless)).error(),
            "keeps lines of a results log it does not name");
  // The same contents load under version 3. Which fields are known depends on the version, and a
  // second-format game may not have "log_lines".
  json second = good;
  second["version"] = 2;
  EXPECT_EQ(decode_saved_game(signed_file(second)).error(),
            "the game has fields the game does not know");
}

// Saves of the second format, with a log's name and no lines of it, load as they were.
TEST(SavedGame, ASecondFormatSaveLoadsWithItsLogAndNoLinesOwed) {
  evening e;
  json file = json::parse(encode_saved_game(e.h.records(), e.names, e.kept, e.decider,
                                            "/home/a/races.log", {"0123456789abcdef", 1, {}}));
  file["version"] = 2;
  file["game"].erase("log_lines");
  const auto loaded = decode_saved_game(signed_file(file));
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ(loaded->log_file, "/home/a/races.log");
  // The account comes back empty, without a mark or number made up for it, although the log's name
  // is kept.
  EXPECT_EQ(loaded->log_lines, log_account{});
  EXPECT_EQ(loaded->decider, e.decider);
  EXPECT_TRUE(loaded->records == e.h.records());
}

TEST(SavedGame, EveryFaultIsRefusedAndNamed) {
  struct fault_case {
    const char* change;
    // Returns the file's text and not the changed JSON, so a case can choose to sign it, leave the
    // old checksum, or return something that is no JSON at all.
    std::function<std::string(json&)> damage;  // given a copy of a good file
    std::string fault;
  };
  const auto in_records = [](const std::function<void(json&)>& change) {
    // The change is captured by copy: the returned function runs later, when the reference passed
    // to in_records may refer to a temporary that is gone.
    return [change](json& file) {
      change(file["game"]["records"]);
      return signed_file(file);
    };
  };
  // Record numbers in the faults count from 1, so damage to r["bet"][1] is named "bet record 2".
  // Some values would pass if they were cut down instead of checked: 65537 is 65536 + 1 and would
  // wrap to 1 in 16 bits, the very stable number that post 1 has.
  const fault_case cases[] = {
      {"cut short", [](json& file) { return file.dump().substr(0, 300); }, "is not readable JSON"},
      {"empty", [](json&) { return std::string(); }, "is not readable JSON"},
      {"another program's JSON", [](json&) { return std::string("{\"a\": 1}"); },
       "is not a saved game of Hooves and Fortune"},
      {"a list", [](json&) { return std::string("[1, 2]"); },
       "is not a saved game of Hooves and Fortune"},
      {"a later version",
       [](json& file) {
         file["version"] = 4;
         return file.dump();
       },
       "is of format version 4; this game reads version 3"},
      {"fifty thousand brackets deep",
       [](json&) {
         // The text has the right format name but neither version nor checksum, yet the fault
         // named is the depth, so depth is judged before those two.
         return R"({"format": "Hooves and Fortune saved game", "game": )" +
                std::string(50'000, '[') + std::string(50'000, ']') + "}";
       },
       "is nested far deeper than a saved game"},
      {"a race neither under way nor not",
       [](json& file) {
         file["game"]["race"]["under_way"] = 1;
         return signed_file(file);
       },
       "the race's 'under_way' is not true or false"},
      {"a random state of a megabyte",
       [](json& file) {
         file["game"]["race"]["random_state"] = std::string(100'000, '1');
         return signed_file(file);
       },
       "the race's random state is far too long"},
      {"no race",
       [](json& file) {
         file["game"].erase("race");
         return signed_file(file);
       },
       "the game 'race' is missing"},
      {"a flipped digit",
       [](json& file) {
         // Deliberately not signed: the amount is valid in itself, and just the old checksum gives
         // the change away.
         file["game"]["records"]["bookie"][0]["amount"] = 15;
         return file.dump();
       },
       "fails its checksum"},
      {"no checksum",
       [](json& file) {
         file.erase("checksum");
         return file.dump();
       },
       "the saved game 'checksum' is missing"},
      {"a field missing", in_records([](json& r) { r["bet"][1].erase("amount"); }),
       "bet record 2 'amount' is missing"},
      {"a field too many", in_records([](json& r) { r["bookie"][0]["extra"] = 1; }),
       "bookie record 1 has fields the game does not know"},
      {"a text for a number", in_records([](json& r) { r["winnings"][0]["amount"] = "12"; }),
       "winnings record 1 'amount' is not a whole number"},
      {"a fraction", in_records([](json& r) { r["horse_id"][0]["stable"] = 1.5; }),
       "horse_id record 1 'stable' is not a whole number"},
      {"beyond 16 bits", in_records([](json& r) { r["horse_id"][0]["stable"] = 65537; }),
       "horse_id record 1 'stable' is out of range"},
      {"beyond 64 bits",
       in_records([](json& r) { r["bookie"][0]["amount"] = 18446744073709551615u; }),
       "bookie record 1 'amount' is out of range"},
      {"an unknown bet kind", in_records([](json& r) { r["bet"][0]["kind"] = "x"; }),
       "bet record 1 'kind' names nothing the game knows"},
      {"a kind missing", in_records([](json& r) { r.erase("menu_attr"); }),
       "the records have no list of menu_attr"},
      {"a kind too many", in_records([](json& r) { r["horse_colour"] = json::array(); }),
       "the records hold a kind the game does not know"},
      {"two bookies", in_records([](json& r) { r["bookie"].push_back(r["bookie"][0]); }),
       "breaks a rule of the game: there must be exactly one bookie record"},
      {"a horse twice", in_records([](json& r) { r["horse_id"][4]["stable"] = 1; }),
       "breaks a rule of the game: a field must hold five different horses on posts 1 to 5"},
      {"posts out of order",
       in_records([](json& r) { std::swap(r["horse_id"][0], r["horse_id"][1]); }),
       "breaks a rule of the game: a field must hold five different horses on posts 1 to 5"},
      {"24 odds", in_records([](json& r) { r["horse_odds"].erase(24); }),
       "breaks a rule of the game: a field must have 25 odds records"},
      {"two balances", in_records([](json& r) { r["winnings"].push_back(r["winnings"][0]); }),
       "breaks a rule of the game: a player has two winnings records"},
      {"a sixth player", in_records([](json& r) { r["bet"][0]["player"] = 6; }),
       "breaks a rule of the game: an open bet is not a player's stake on an entry"},
      {"a $3 unit", in_records([](json& r) { r["player_bet_unit"][0]["unit"] = 3; }),
       "breaks a rule of the game: a betting unit is not $2, $10, $20 or $100"},
      {"a speed of 200",
       in_records([](json& r) { r["horse_old_new_speed"][0]["new_speed"] = 200; }),
       "breaks a rule of the game: a horse's speed is out of range"},
      {"a balance beyond reason",
       in_records([](json& r) { r["winnings"][0]["amount"] = 4'000'000'000'000'000'000; }),
       "winnings record 1 'amount' is out of range"},
      {"two current players",
       in_records([](json& r) { r["current_player"].push_back(r["current_player"][0]); }),
       "breaks a rule of the game: two current players"},
      {"a name too long",
       [](json& file) {
         file["game"]["names"][0] = "Alexandra";
         return signed_file(file);
       },
       "name 1 is not a name the game gives"},
      {"a negative stake in the tally",
       [](json& file) {
         file["game"]["tally"]["players"][0]["staked"] = -1;
         return signed_file(file);
       },
       "the tally of player 1 'staked' is out of range"},
      {"four players in the tally",
       [](json& file) {
         // Index 4 is the last of the five players, so the four left are still good entries and
         // the length of the list is the fault.
         file["game"]["tally"]["players"].erase(4);
         return signed_file(file);
       },
       "the tally does not list five players"},
  };
  evening e;
  const json good = json::parse(e.bytes());
  for (const fault_case& c : cases) {
    json file = good;
    const auto loaded = decode_saved_game(c.damage(file));
    EXPECT_FALSE(loaded) << c.change;
    EXPECT_EQ(loaded.error(), c.fault) << c.change;
  }
}

// Saves of the first format, which had no race member, load with no race under way.
TEST(SavedGame, AFirstFormatSaveLoadsWithNoRaceUnderWay) {
  evening e;
  json file = json::parse(e.bytes());
  file["version"] = 1;
  file["game"].erase("race");
  const auto loaded = decode_saved_game(signed_file(file));
  ASSERT_TRUE(loaded) << loaded.error();
  // The fixture was saved with a race under way, so an equal default decider shows that nothing of
  // that race is left.
  EXPECT_EQ(loaded->decider, race_decider{});
  EXPECT_TRUE(loaded->records == e.h.records());
}

// The random source's state comes back whole: the restored source draws what the first would.
TEST(SavedGame, ARandomSourceTakesUpItsStateAndRefusesAnyOther) {
  platform::seeded_random first(42);
  for (int i = 0; i < 1000; ++i)
    first.random_fraction();
  // Seeded differently from the first, so equal draws below can come from the restored state
  // alone.
  platform::seeded_random second(1);
  ASSERT_TRUE(second.restore(first.state()));
  // Both sources move on together, one draw each, and the loop ends at the first difference. The
  // first has made 1100 draws when its state is taken again below.
  for (int i = 0; i < 100; ++i)
    ASSERT_EQ(second.random_fraction(), first.random_fraction()) << "draw " << i;
  const std::string good = first.state();
  struct state_case {
    const char* what;
    std::string text;
  };
  const state_case refused[] = {
      {"empty", ""},
      {"a word short", good.substr(0, good.rfind(' ', good.rfind(' ') - 1))},
      {"letters", "12 ab 34"},
      {"a word too large", "99999999999999999999999 " + good},
      {"all zeros",
       [] {
         std::string zeros;
         for (int i = 0; i < 312; ++i)
           zeros += "0 ";
         return zeros;
       }()},
  };
  for (const state_case& c : refused) {
    // A fresh source for each case, so that a restore which wrongly changed the state could not
    // affect the cases after it.
    platform::seeded_random r(5);
    const std::string before = r.state();
    EXPECT_FALSE(r.restore(c.text)) << c.what;
    // A refused restore must leave the source as it was, with no part of the bad text taken in, so
    // that its owner can go on drawing.
    EXPECT_EQ(r.state(), before) << c.what;
  }
}

TEST(SavedGame, AHugeFileIsRefusedUnread) {
  // One byte over the limit, and all blanks: if the text were parsed, the fault would be "is not
  // readable JSON", so the size message shows that the length is checked first.
  const auto loaded = decode_saved_game(std::string(largest_save + 1, ' '));
  EXPECT_FALSE(loaded);
  EXPECT_EQ(loaded.error(), "is far too large to be a saved game");
}

}  // namespace
}  // namespace hooves::saving

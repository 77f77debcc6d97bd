/*
 * Builds the three kinds of results log line from a prepared game, writes them to a temporary file
 * and runs the schema check over it. Good lines must pass and match the expected JSON; lines
 * spoiled one field at a time must be refused. The fixture's SetUp prepares the game, and
 * every_kind then changes it while it makes the lines.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "records/updates.h"
#include "saving/results_log.h"
#include "support/fixtures.h"
#include "support/headless_game.h"
#include "support/log_schema.h"

namespace hooves::saving {
namespace {

namespace fs = std::filesystem;

// Owns a temporary folder for as long as the test runs; the destructor removes it with all it
// holds.
struct log_file {
  fs::path folder;
  fs::path path;
  log_file() {
    std::string name = (fs::temp_directory_path() / "hooves-log-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so it needs a string that can be
    // changed.
    folder = ::mkdtemp(name.data());
    path = folder / "results.log";
  }
  ~log_file() { fs::remove_all(folder); }
  // Replaces what the file held before. The lines must bring their own newlines, as nothing is
  // added between them.
  void write(const std::vector<std::string>& lines) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines)
      out << line;
  }
};

// A game after a race, with a name, a debt and a bookie in the black.
struct LoggedGame : ::testing::Test {
  testing::headless_game h;
  log_file log;
  void SetUp() override {
    testing::lay_out_screen(h.g);
    testing::place_example_field(h.g);
    // \x94 is ö in code page 437, so the race line is checked with a name that is not plain ASCII.
    h.g.player_names[0] = "J\x94rg";
    h.g.player_names[4] = "Dorothea";
    records::record_store& r = h.records();
    r.add_record(records::horse_result{3, records::finish_mark::w});
    r.add_record(records::horse_result{1, records::finish_mark::p});
    r.add_record(records::horse_result{5, records::finish_mark::s});
    // These agree with the bets in every_kind: player 1 staked 2 and got 10, a gain of 8; player 5
    // lost 100 and 20; the bookie is up 120 less 8, or 112.
    records::add_to_winnings(r, 1, 8);
    records::add_to_winnings(r, 5, -120);
    records::add_to_bookie(r, 112);
    records::set_bet_unit(r, 5, 100);
  }
  const std::string mark = "0123456789abcdef";
  // The order counts: the race and unit lines are made while player 5 owes 120 at a unit of 100.
  // Then the debt is cleared and the unit set back to 2, so that the leave line shows a balance of
  // 0 beside the -120 taken away. Call it once per test, as a second call would add another 120.
  std::vector<std::string> every_kind() {
    const std::vector<settled_bet> bets = {{1, records::bet_kind::q(13), 2, 10},
                                           {5, records::bet_kind::w(4), 100, 0},
                                           {5, records::bet_kind::s(2), 20, 0}};
    std::vector<std::string> lines = {race_log_line(h.g, {mark, 1}, 0, 1, bets),
                                      unit_log_line(h.g, {mark, 2}, 60, 1, 5)};
    records::add_to_winnings(h.records(), 5, 120);
    records::set_bet_unit(h.records(), 5, 2);
    lines.push_back(leave_log_line(h.g, {mark, 3}, 120, 1, 5, -120));
    return lines;
  }
};

TEST_F(LoggedGame, EveryKindOfLineHoldsToTheSchema) {
  const std::vector<std::string> lines = every_kind();
  log.write(lines);
  EXPECT_EQ(testing::log_schema_faults(log.path), "");
  EXPECT_EQ(nlohmann::json::parse(lines[0])["event"], "race");
  EXPECT_EQ(nlohmann::json::parse(lines[0])["game"], mark);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["line"], 1);
  // Comparing parsed JSON ignores the order of fields and the spacing but still catches a missing
  // or an extra field.
  EXPECT_EQ(nlohmann::json::parse(lines[1]), nlohmann::json::parse(R"({"event": "unit",
      "game": "0123456789abcdef", "line": 2, "time": "1970-01-01T00:01:00Z", "after_race": 1,
      "player": 5, "name": "Dorothea", "unit": 100})"));
  EXPECT_EQ(nlohmann::json::parse(lines[2]), nlohmann::json::parse(R"({"event": "leave_track",
      "game": "0123456789abcdef", "line": 3, "time": "1970-01-01T00:02:00Z", "after_race": 1,
      "player": 5, "name": "Dorothea", "took_away": -120, "balance": 0, "unit": 2,
      "bookie": 112})"));
}

// The schema check finds what is wrong with a line, so that a passing check means something.
TEST_F(LoggedGame, TheSchemaRefusesLinesThatBreakIt) {
  struct broken_case {
    std::size_t line;
    std::string field;
    nlohmann::json value;  // null removes the field
  };
  // Wrong values, wrong types and missing or unknown fields are all tried. "Alexandra" has nine
  // letters, the capitals break the form of the game mark, and "3" is a string where a number
  // belongs.
  const std::vector<broken_case> cases = {
      {0, "event", "races"},
      {0, "bookie", nullptr},
      {0, "race", 0},
      {0, "time", "yesterday"},
      {1, "unit", 5},
      {1, "player", 6},
      {1, "name", "Alexandra"},
      {1, "extra", 1},
      {2, "balance", 8},
      {2, "took_away", nullptr},
      {2, "took_away", 1.5},
      {0, "game", nullptr},
      {1, "game", "0123456789ABCDEF"},
      {2, "game", "0123"},
      {0, "line", 0},
      {1, "line", nullptr},
      {2, "line", "3"},
  };
  const std::vector<std::string> lines = every_kind();
  for (const broken_case& c : cases) {
    nlohmann::json broken = nlohmann::json::parse(lines[c.line]);
    if (c.value.is_null()) {
      broken.erase(c.field);
    } else {
      broken[c.field] = c.value;
    }
    // Starts again from the good lines, so one line is broken at a time.
    std::vector<std::string> written = lines;
    written[c.line] = broken.dump() + "\n";
    log.write(written);
    const std::string faults = testing::log_schema_faults(log.path);
    EXPECT_NE(faults.find("line " + std::to_string(c.line + 1) + ":"), std::string::npos)
        << c.field << ": " << faults;
  }
  // JSON cut off in the middle is a fault, and so is a file with no lines at all.
  log.write({R"({"event": "unit")"});
  EXPECT_NE(testing::log_schema_faults(log.path), "");
  log.write({});
  EXPECT_NE(testing::log_schema_faults(log.path), "");
}

TEST_F(LoggedGame, ABetOnAPairNamesThePairAndABetOnAHorseTheHorse) {
  const std::vector<std::string> lines = every_kind();
  nlohmann::json race = nlohmann::json::parse(lines[0]);
  // Bet 0 is the quinella on 13, which already names its pair.
  race["bets"][0]["horse"] = 1;  // a quinella with a horse too
  log.write({race.dump() + "\n"});
  EXPECT_NE(testing::log_schema_faults(log.path), "");
}

}  // namespace
}  // namespace hooves::saving

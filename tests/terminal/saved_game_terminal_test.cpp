// The saved game through the real program: picked up after a hang-up, never torn by a kill,
// removed by a confirmed quit, refused when damaged; the results log and the players' names.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game_pane.h"
#include "program_pane.h"
#include "saved_game_fixture.h"
#include "saving/saved_game_json.h"
#include "support/log_schema.h"

namespace hooves::terminal_testing {
namespace {

// Two players bet and one changes unit, so the save must bring back more than one kind of state.
// The test takes the panels' text before SIGHUP, starts a second game on the same state folder and
// compares the two texts.
TEST_F(SavedGame, AfterAHangUpContinueShowsTheSameWinningsAndBets) {
  start();
  turn(1, {{0, 2}, {1, 0}});
  change_unit(2, 3);
  turn(2, {{3, 1}, {2, 4}});
  const std::vector<std::string> before = winnings_and_amounts();
  const std::optional<pid_t> pid = game_->pid();
  ASSERT_TRUE(pid);
  ASSERT_EQ(::kill(*pid, SIGHUP), 0);
  ASSERT_TRUE(game_->wait_for_exit());
  // What the signal's handler leaves on the terminal it restored.
  EXPECT_TRUE(pane().wait_for_text("hooves --continue picks it up")) << pane().dump();
  EXPECT_TRUE(pane().wait_for_text("Standings after 0 races")) << pane().dump();

  // Replacing game_ destroys the first pane, but state_ belongs to the fixture and keeps the save
  // for the second game.
  game_.emplace(game_program(),
                program_pane::options{.arguments = {"--continue"}, .state_home = state_.path()});
  ASSERT_TRUE(pane().wait_for_text("-- press Enter")) << pane().dump();
  pane().keys({"Enter"});
  // Without this wait the rows could be read while the screen is still being drawn.
  ASSERT_TRUE(pane().wait_for_text(main_hint)) << pane().dump();
  // The bet grid of the four bets is back in the title panel.
  const std::vector<std::string> rows = game_rows(pane().cells());
  EXPECT_EQ(rows[1], "│Run Race││ 1 2 3 4 5 Quinellas        │") << pane().dump();
  EXPECT_EQ(winnings_and_amounts(), before);
  // Row 2 is player 1's. A negative balance there shows that the comparison above was not between
  // two untouched games.
  EXPECT_NE(before[2].find("$-"), std::string::npos) << before[2];
  quit();
}

TEST_F(SavedGame, AConfirmedQuitRemovesTheSaveAndPrintsTheStandings) {
  start({"--players", "Anna,Bo"});
  turn(1, {{0, 0}, {0, 1}});
  // The save must exist first, or its absence after the quit would prove nothing.
  ASSERT_TRUE(save_exists());
  quit();
  EXPECT_FALSE(save_exists());
  ASSERT_TRUE(pane().wait_for_text("Standings after 0 races")) << pane().dump();
  // Two bets at the unit of $2 leave Anna at -$4, and the bookie holds the same $4.
  EXPECT_TRUE(pane().wait_for_text("Anna              -$4         $4")) << pane().dump();
  EXPECT_TRUE(pane().wait_for_text("Bookie's balance: $4")) << pane().dump();
  EXPECT_TRUE(pane().wait_for_text("Leader by Total: Anna (-$4)")) << pane().dump();
  // The space after the name matters: "Bo" alone would also match the "Bookie's balance" line.
  EXPECT_EQ(pane().dump().find("Bo "), std::string::npos) << "Bo never bet";
  EXPECT_EQ(pane().dump().find("--continue"), std::string::npos);
}

TEST_F(SavedGame, ANewGameKeepsTheSaveBeforeItAsThePreviousOne) {
  start();
  turn(1, {{0, 0}});
  const std::string first = save();
  // read() gives an empty string for a missing file, so without this check two missing files would
  // compare equal further down.
  ASSERT_NE(first, "");
  ::kill(*game_->pid(), SIGTERM);
  ASSERT_TRUE(game_->wait_for_exit());
  start();
  // The earlier save stays until the new game first saves.
  EXPECT_EQ(save(), first);
  // The first bet makes the new game save, and that is when the old bytes move to the previous
  // file's name.
  turn(2, {{1, 1}});
  EXPECT_EQ(state_.read("hooves/saved-game.previous.json"), first);
  EXPECT_NE(save(), first);
  quit();
}

// Each round sends a fixed run of keys without waiting for the screen, then kills the game after a
// random delay. A save found afterwards must decode, whichever step the kill cut short.
TEST_F(SavedGame, KilledAtAnyMomentTheSaveStillLoads) {
  // The fixed seed repeats the sequence of delays, though where each kill lands still depends on
  // how fast the game runs.
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> delay_ms(0, 2500);
  int killed_with_a_save = 0;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round);
    // All rounds share one state folder and none passes --continue, so a round may start with an
    // earlier round's save in place, and a save found after a kill may be that one.
    game_.emplace(game_program(), program_pane::options{.state_home = state_.path()});
    ASSERT_TRUE(pane().wait_for_text("-- press Enter")) << pane().dump();
    // A whole evening's keys at once: bets, a unit, a race, more bets; the kill lands anywhere.
    std::vector<std::string> keys{"Enter"};
    const auto add = [&keys](const std::vector<std::string>& more) {
      keys.insert(keys.end(), more.begin(), more.end());
    };
    add(item(1));
    add(item(0));
    // The line picked varies with the round: round 7 gives 7 % 5 = 2, the third line.
    add(item(round % 5));
    add(item(5));
    add(item(1));
    add(item(3));
    add(item(2));
    // Escape ends the betting turn, so the next item(0) is Run Race on the main menu and not a
    // bet. The Enter after it answers the tote board prompt.
    keys.emplace_back("Escape");
    add(item(0));
    keys.emplace_back("Enter");
    add(item(2));
    add(item(1));
    add(item(3));
    pane().keys(keys);
    std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms(random)));
    // SIGKILL cannot be caught, so no handler gets to finish or tidy up a write.
    ASSERT_EQ(::kill(*game_->pid(), SIGKILL), 0);
    ASSERT_TRUE(game_->wait_for_exit());
    // A kill before any save was made leaves no file, which is a fair outcome and not a failure.
    if (!save_exists()) continue;
    ++killed_with_a_save;
    const auto loaded = saving::decode_saved_game(save());
    // The message is built only when the expectation fails, so error() is not called on a save
    // that loaded.
    EXPECT_TRUE(loaded) << loaded.error();
  }
  // The count is printed and not checked, because it depends on timing.
  std::cout << killed_with_a_save << " of 12 kills left a save behind\n";
}

TEST_F(SavedGame, ADamagedSaveIsRefusedAndLeftAsItIs) {
  start();
  turn(1, {{0, 0}});
  ::kill(*game_->pid(), SIGTERM);
  ASSERT_TRUE(game_->wait_for_exit());
  const std::string good = save();
  ASSERT_NE(good, "");
  std::string flipped = good;
  // Overwriting the opening quote of the key breaks the JSON syntax. The $2 bet placed above is
  // what puts this text in the save.
  flipped[flipped.find("\"amount\": 2")] = '!';
  std::string altered = good;
  // The text is 11 characters long and only its digit changes, so the file stays valid JSON and
  // the checksum alone can tell.
  altered.replace(altered.find("\"amount\": 2"), 11, "\"amount\": 3");
  struct damage {
    std::string bytes;
    std::string fault;
  };
  const damage cases[] = {
      {good.substr(0, good.size() / 2), "the file is not readable JSON"},
      {flipped, "the file is not readable JSON"},
      {altered, "the file fails its checksum"},
      {R"({"format": "Hooves and Fortune saved game", "version": 9})",
       "the file is of format version 9; this game reads version 3"},
  };
  const std::string file = state_.file(save_name);
  for (const damage& c : cases) {
    state_.write(save_name, c.bytes);
    std::vector<std::string> environment = clean_environment();
    environment.push_back("XDG_STATE_HOME=" + state_.path());
    // Standard input is /dev/null here, yet the error expected is about the save: the save is
    // looked at before the terminal is.
    const program_result run = run_program({game_program(), "--continue"}, environment);
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "hooves: cannot continue from " + file + ": " + c.fault + "\n");
    // A refused save must keep its exact bytes, neither repaired, removed nor set aside.
    EXPECT_EQ(save(), c.bytes);
  }
  state_.write(save_name, good);
  ::unlink(file.c_str());
  std::vector<std::string> environment = clean_environment();
  environment.push_back("XDG_STATE_HOME=" + state_.path());
  const program_result missing = run_program({game_program(), "--continue"}, environment);
  EXPECT_EQ(missing.exit_status, 1);
  EXPECT_EQ(missing.err,
            "hooves: there is no saved game to continue in " + state_.file("hooves") + "\n");
}

// How often a text appears in the pane.
std::size_t times_shown(tmux_pane& pane, const std::string& text) {
  // One dump serves the whole count, so a redraw in between cannot change it.
  const std::string dump = pane.dump();
  std::size_t count = 0;
  // The search resumes one character on, so overlapping matches count too: "aa" is found twice in
  // "aaa".
  for (std::size_t at = dump.find(text); at != std::string::npos; at = dump.find(text, at + 1))
    ++count;
  return count;
}

TEST_F(SavedGame, APlainGameSaysASaveIsWaitingAndTheGameItSetAsideComesBack) {
  start({"--players", "Anna"});
  turn(1, {{0, 0}});
  ASSERT_EQ(::kill(*game_->pid(), SIGTERM), 0);
  ASSERT_TRUE(game_->wait_for_exit());
  const std::string earlier = save();
  ASSERT_NE(earlier, "");
  const std::string folder = state_.file("hooves");
  std::vector<std::string> environment = clean_environment();
  environment.push_back("XDG_STATE_HOME=" + state_.path());

  // Without a terminal the game only says why it cannot start.
  std::vector<std::string> no_terminal = environment;
  // With TERM set, the missing terminal on standard input is what remains to complain about.
  no_terminal.emplace_back("TERM=xterm-256color");
  const program_result refused = run_program({game_program()}, no_terminal);
  EXPECT_EQ(refused.exit_status, 1);
  EXPECT_EQ(refused.err, "hooves: cannot start: standard input is not a terminal\n");

  // A new game quit before it saves: before its screen and after, the save is said to wait.
  start();
  quit();
  EXPECT_TRUE(pane().wait_for_text("this new game sets it aside when it first saves"))
      << pane().dump();
  // Once from before the game's screen and once from after it; a count of one would mean that
  // either notice was lost.
  EXPECT_EQ(times_shown(pane(), "hooves: a saved game is waiting in"), 2u) << pane().dump();
  EXPECT_EQ(times_shown(pane(), "hooves: hooves --continue picks it up"), 2u) << pane().dump();
  // This game never saved, so its confirmed quit must not remove the save that was waiting.
  EXPECT_EQ(save(), earlier);

  // A new game that saves sets the waiting one aside, and says how to pick it up.
  start();
  turn(2, {{1, 1}});
  quit();
  EXPECT_TRUE(pane().wait_for_text("hooves: hooves --continue-previous picks it up"))
      << pane().dump();
  EXPECT_FALSE(save_exists());
  // The quit removes only the save of the game that was played; Anna's, set aside by the first
  // bet, stays whole.
  EXPECT_EQ(state_.read("hooves/saved-game.previous.json"), earlier);

  const program_result none = run_program({game_program(), "--continue"}, environment);
  EXPECT_EQ(none.exit_status, 1);
  EXPECT_EQ(none.err, "hooves: there is no saved game to continue in " + folder +
                          "\nhooves: an earlier game is set aside in " + folder +
                          "/saved-game.previous.json\nhooves: hooves --continue-previous picks it "
                          "up\n");

  // The game set aside comes back as it was, and is saved where --continue looks.
  game_.emplace(game_program(), program_pane::options{.arguments = {"--continue-previous"},
                                                      .state_home = state_.path()});
  ASSERT_TRUE(pane().wait_for_text("-- press Enter")) << pane().dump();
  pane().keys({"Enter"});
  ASSERT_TRUE(pane().wait_for_text(main_hint)) << pane().dump();
  EXPECT_EQ(winnings_and_amounts()[2], "│Anna    ││Anna     $-2      Unit: 2   │");
  EXPECT_FALSE(state_.exists("hooves/saved-game.previous.json"));
  // The save is back under its usual name byte for byte, since looking at the panels changes
  // nothing in the game.
  EXPECT_EQ(save(), earlier);
  ASSERT_EQ(::kill(*game_->pid(), SIGTERM), 0);
  ASSERT_TRUE(game_->wait_for_exit());

  const program_result neither = run_program({game_program(), "--continue-previous"}, environment);
  EXPECT_EQ(neither.exit_status, 1);
  EXPECT_EQ(neither.err, "hooves: there is no earlier game set aside in " + folder +
                             "\nhooves: a saved game is waiting in " + folder +
                             "/saved-game.json\nhooves: hooves --continue picks it up\n");
}

TEST_F(SavedGame, TheLogTellsTheWholeEveningAcrossAHangUp) {
  const std::string log = state_.file("evening.jsonl");
  start({"--players", "Anna,Bo", "--log", log});
  turn(1, {{0, 0}, {1, 2}});
  change_unit(2, 2);
  turn(2, {{2, 3}});
  run_race();
  step(item(1), bet_hint);
  // Item 4 of player 1's betting menu takes the player off the track, and the game waits for Enter
  // before the main menu returns.
  step(item(4), "is leaving -- press Enter");
  step({"Enter"}, main_hint);
  ASSERT_EQ(::kill(*game_->pid(), SIGHUP), 0);
  ASSERT_TRUE(game_->wait_for_exit());

  // Continued without --log, the game goes on with the log kept in its save.
  game_.emplace(game_program(),
                program_pane::options{.arguments = {"--continue"}, .state_home = state_.path()});
  ASSERT_TRUE(pane().wait_for_text("-- press Enter")) << pane().dump();
  pane().keys({"Enter"});
  ASSERT_TRUE(pane().wait_for_text(main_hint)) << pane().dump();
  turn(2, {{0, 1}});
  run_race();
  quit();

  EXPECT_EQ(testing::log_schema_faults(log), "");
  std::istringstream lines(state_.read("evening.jsonl"));
  std::vector<nlohmann::json> entries;
  for (std::string line; std::getline(lines, line);)
    entries.push_back(nlohmann::json::parse(line));
  std::vector<std::string> events;
  for (const auto& entry : entries)
    events.push_back(entry["event"]);
  // Bets get no events of their own. This must be an ASSERT, because the lines below index into
  // the four entries.
  ASSERT_EQ(events, (std::vector<std::string>{"unit", "race", "leave_track", "race"}));
  EXPECT_EQ(entries[0]["name"], "Bo");
  EXPECT_EQ(entries[0]["unit"], 20);
  EXPECT_EQ(entries[1]["race"], 1);
  // Race numbers carry on across the hang-up and do not start again at 1.
  EXPECT_EQ(entries[3]["race"], 2);
  // What Anna took away is her balance after the first race, and she starts again from $0.
  EXPECT_EQ(entries[2]["name"], "Anna");
  EXPECT_EQ(entries[2]["took_away"], entries[1]["balances"][0]["balance"]);
  EXPECT_EQ(entries[2]["after_race"], 1);
  // Only player 2 bet on the second race, so Anna's new balance is still untouched.
  EXPECT_EQ(entries[3]["balances"][0]["balance"], 0);
}

TEST_F(SavedGame, TheLogsPayoutsAddUpToTheBookiesChange) {
  const std::string log = state_.file("races.jsonl");
  start({"--log", log});
  turn(1, {{0, 0}, {0, 1}, {1, 2}, {2, 3}, {3, 4}});
  turn(2, {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}});
  run_race();
  turn(3, {{3, 0}, {3, 1}, {3, 2}, {0, 0}});
  run_race();
  quit();
  std::istringstream lines(state_.read("races.jsonl"));
  // This total runs across all races, as the logged bookie's balance does. A stake of 2 paid 6
  // takes 4 from it; a stake of 2 paid nothing adds 2.
  long long bookie = 0;
  int races = 0;
  for (std::string line; std::getline(lines, line);) {
    const auto entry = nlohmann::json::parse(line);
    EXPECT_EQ(entry["race"], ++races);
    for (const auto& bet : entry["bets"])
      bookie += bet["stake"].get<long long>() - bet["payout"].get<long long>();
    EXPECT_EQ(entry["bookie"].get<long long>(), bookie) << line;
    // The logged balances are running totals already, so their sum starts afresh on each line.
    long long players = 0;
    for (const auto& balance : entry["balances"])
      players += balance["balance"].get<long long>();
    // What the players have lost is exactly what the bookie has gained.
    EXPECT_EQ(players, -bookie);
    EXPECT_EQ(entry["field"].size(), 5u);
    EXPECT_EQ(entry["finish"].size(), 3u);
  }
  // Without this count an empty log would pass, as the loop would check nothing.
  EXPECT_EQ(races, 2);
  EXPECT_EQ(testing::log_schema_faults(log), "");
}

// A plain TEST without the fixture: the game runs with its output captured and no pane, so tmux is
// not needed.
TEST(SavedGameLog, AGameThatRefusesToStartMakesNoLog) {
  const scratch_folder folder;
  std::vector<std::string> environment = clean_environment();
  environment.emplace_back("TERM=xterm-256color");
  const program_result run =
      run_program({game_program(), "--log", folder.file("races.jsonl")}, environment);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_NE(run.err.find("hooves: cannot start"), std::string::npos) << run.err;
  EXPECT_FALSE(folder.exists("races.jsonl"));
  // A log that was there stays, as it was.
  folder.write("races.jsonl", "{}\n");
  run_program({game_program(), "--log", folder.file("races.jsonl")}, environment);
  // The refused game neither emptied the log nor added to it.
  EXPECT_EQ(folder.read("races.jsonl"), "{}\n");
}

TEST(SavedGameLog, AFileThatCannotBeOpenedIsRefusedBeforeTheTerminal) {
  const scratch_folder folder;
  std::vector<std::string> environment = clean_environment();
  environment.push_back("XDG_STATE_HOME=" + folder.file("state"));
  const program_result run = run_program(
      {game_program(), "--log", folder.file("no/such/folder/races.jsonl")}, environment);
  EXPECT_EQ(run.exit_status, 1);
  // The message names the log and not the missing terminal, which shows which of the two is
  // checked first.
  EXPECT_EQ(run.err, "hooves: cannot open the results log " +
                         folder.file("no/such/folder/races.jsonl") +
                         ": No such file or directory\n");
}

TEST_F(SavedGame, ANameTypedWithCombiningAccentsShowsItsLetters) {
  // Each accent is a code point of its own after its letter and takes no column, so José fills
  // four of the name's eight columns and four spaces follow.
  start({"--players", "Jose\xcc\x81,Zoe\xcc\x88"});
  const std::vector<std::string> rows = game_rows(pane().cells());
  // size() counts bytes, and the frame and accented letters take several each, so the prefix is
  // cut by the expected text's own length and not by columns.
  EXPECT_EQ(rows[2].substr(0, std::string("│José    │").size()), "│José    │") << pane().dump();
  EXPECT_EQ(rows[3].substr(0, std::string("│Zoë     │").size()), "│Zoë     │") << pane().dump();
  quit();
}

TEST_F(SavedGame, NamesShowWhereListedInsideTheFortyColumns) {
  // Dorothea fills the eight columns exactly, and the fourth player, given no name, shows as
  // Player 4.
  start({"--players", "Anna,J\xc3\xb6rg,Dorothea"});
  turn(3, {{0, 0}});
  turn(2, {{1, 1}});
  const std::vector<std::string> seen = winnings_and_amounts();
  const std::vector<std::string> rows = game_rows(pane().cells());
  EXPECT_EQ(rows[2].substr(0, std::string("│Anna    │").size()), "│Anna    │");
  EXPECT_EQ(rows[3].substr(0, std::string("│Jörg    │").size()), "│Jörg    │");
  EXPECT_EQ(rows[4].substr(0, std::string("│Dorothea│").size()), "│Dorothea│");
  EXPECT_EQ(rows[5].substr(0, std::string("│Player 4│").size()), "│Player 4│");
  EXPECT_EQ(seen[2], "│Anna    ││Anna     $0       Unit: 2   │");
  EXPECT_EQ(seen[3], "│Jörg    ││Jörg     $-2      Unit: 2   │");
  EXPECT_EQ(seen[4], "│Dorothea││Dorothea $-2      Unit: 2   │");
  EXPECT_EQ(seen[5], "│Player 4││Player 4 $0       Unit: 2   │");
  EXPECT_EQ(seen[8 + 2], "│Anna:                                 │");
  EXPECT_EQ(seen[8 + 3], "│Jörg: p(2)=$2                         │");
  EXPECT_EQ(seen[8 + 4], "│Dorothea: w(1)=$2                     │");
  // Nothing of the game spills out of its 40 columns.
  const pane_grid grid = pane().cells();
  for (int row = 0; row < 24; ++row) {
    const bool inside = row >= game_top && row < game_top + 16;
    // Beside the game's 16 rows only the parts left and right of its 40 columns are taken; on
    // other rows the whole width must be blank.
    const std::string outside =
        inside ? row_text(grid, row, 0, game_left) + row_text(grid, row, game_left + 40)
               : row_text(grid, row);
    EXPECT_EQ(outside.find_first_not_of(' '), std::string::npos) << "row " << row;
  }
  quit();
  // Both players bet, so the standings printed after the quit list them.
  EXPECT_TRUE(pane().wait_for_text("Dorothea")) << pane().dump();
  EXPECT_TRUE(pane().wait_for_text("Jörg")) << pane().dump();
}

}  // namespace
}  // namespace hooves::terminal_testing

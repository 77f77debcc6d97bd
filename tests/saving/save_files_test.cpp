#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "saving/file_slot.h"
#include "saving/game_keeper.h"
#include "saving/save_files.h"
#include "saving/saved_game_json.h"
#include "support/fixtures.h"
#include "support/folder_names.h"
#include "support/headless_game.h"

namespace hooves::saving {
namespace {

namespace fs = std::filesystem;

// A folder of the test's own, removed afterwards.
struct scratch {
  fs::path path;
  scratch() {
    std::string name = (fs::temp_directory_path() / "hooves-saving-XXXXXX").string();
    path = ::mkdtemp(name.data());
  }
  ~scratch() { fs::remove_all(path); }
  std::string read(const fs::path& file) const {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

unsigned mode_of(const fs::path& p) {
  struct stat s {};
  ::stat(p.c_str(), &s);
  return s.st_mode & 0777;
}

TEST(SaveFolder, FollowsXdgStateHomeThenHome) {
  struct folder_case {
    const char* state;  // nullptr: unset
    const char* home;
    std::optional<std::string> folder;
  };
  const folder_case cases[] = {
      {"/s", "/h", "/s/hooves"},
      {nullptr, "/h", "/h/.local/state/hooves"},
      {"", "/h", "/h/.local/state/hooves"},
      {"relative/state", "/h", "/h/.local/state/hooves"},
      {nullptr, nullptr, std::nullopt},
      {nullptr, "relative", std::nullopt},
  };
  for (const folder_case& c : cases) {
    c.state ? ::setenv("XDG_STATE_HOME", c.state, 1) : ::unsetenv("XDG_STATE_HOME");
    c.home ? ::setenv("HOME", c.home, 1) : ::unsetenv("HOME");
    const auto folder = save_folder();
    EXPECT_EQ(folder ? std::optional<std::string>(folder->string()) : std::nullopt, c.folder)
        << (c.state ? c.state : "-") << " " << (c.home ? c.home : "-");
    EXPECT_EQ(folder.error().empty(), c.folder.has_value());
  }
}

TEST(ReplaceFile, MakesPrivateFoldersAndFileAndLeavesNothingElse) {
  const scratch s;
  const fs::path file = s.path / "state" / "hooves" / "saved-game.json";
  ::umask(022);
  ASSERT_EQ(replace_file(file, "first").error(), "");
  ASSERT_EQ(replace_file(file, "second").error(), "");
  EXPECT_EQ(s.read(file), "second");
  EXPECT_EQ(mode_of(file), 0600u);
  EXPECT_EQ(mode_of(file.parent_path()), 0700u);
  EXPECT_EQ(mode_of(file.parent_path().parent_path()), 0700u);
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(file.parent_path()))
    ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(ReplaceFile, AFailureSaysWhatAndKeepsTheOldFile) {
  const scratch s;
  const fs::path file = s.path / "saved-game.json";
  ASSERT_EQ(replace_file(file, "old").error(), "");
  // A folder in the file's place cannot be renamed over.
  const fs::path blocked = s.path / "blocked";
  fs::create_directories(blocked / "inside");
  const std::string fault = replace_file(blocked, "new").error();
  EXPECT_NE(fault.find("cannot rename"), std::string::npos) << fault;
  EXPECT_TRUE(fs::is_directory(blocked / "inside"));
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(s.path))
    ++entries;
  EXPECT_EQ(entries, 2);  // no temporary file is left behind
  const std::string no_folder = replace_file(file / "below" / "x.json", "new").error();
  EXPECT_NE(no_folder.find("cannot make the folder"), std::string::npos) << no_folder;
  EXPECT_EQ(s.read(file), "old");
}

TEST(ReadFile, ReadsAWholeFileOrRefusesItAndNamesAFault) {
  const scratch s;
  ASSERT_EQ(replace_file(s.path / "f", std::string(100, 'x')).error(), "");
  struct limit_case {
    std::size_t limit;
    std::string refusal;  // empty when the file is read whole
  };
  const limit_case cases[] = {
      {1000, ""},
      {100, ""},
      {99, "the file is far too large to be a saved game"},
      {10, "the file is far too large to be a saved game"},
  };
  for (const limit_case& c : cases) {
    const auto read = read_file(s.path / "f", c.limit);
    EXPECT_EQ(read.error(), c.refusal) << c.limit;
    if (c.refusal.empty()) {
      EXPECT_EQ(*read, std::string(100, 'x')) << c.limit;
    }
  }
  const auto missing = read_file(s.path / "missing", 10);
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.error(), "No such file or directory");
}

// A game with a field, as a keeper would save it.
struct kept_game {
  testing::headless_game h;
  kept_game() {
    testing::lay_out_screen(h.g);
    testing::place_example_field(h.g);
  }
};

// The slot of a scratch folder, which must open.
file_slot slot_in(const fs::path& folder) {
  file_slot::opening opened = file_slot::open(folder);
  EXPECT_TRUE(opened.slot) << opened.refusal;
  return std::move(*opened.slot);
}

TEST(GameKeeper, ANewGameSetsTheOldSaveAsideBeforeItFirstReplacesIt) {
  const scratch s;
  const fs::path file = s.path / std::string(save_file_name);
  const fs::path previous = s.path / std::string(previous_save_name);
  ASSERT_EQ(replace_file(file, "the game of last night").error(), "");
  kept_game k;
  file_slot slot = slot_in(s.path);
  game_keeper keeper(slot, false, std::nullopt);
  k.h.g.listener = &keeper;
  EXPECT_FALSE(keeper.saved());
  // Placing a bet is the first change worth a save.
  notify(k.h.g, {game_event::kind::bet_placed, 1, records::bet_kind::w(2), 2});
  EXPECT_EQ(s.read(previous), "the game of last night");
  k.h.g.tally.races = 3;
  notify(k.h.g, {game_event::kind::turn_ended, 1});
  EXPECT_EQ(s.read(previous), "the game of last night");
  const auto loaded = decode_saved_game(s.read(file));
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ(loaded->tally.races, 3);
  EXPECT_EQ(loaded->tally.of(1).staked, 2);
  EXPECT_TRUE(keeper.saved());
  keeper.forget();
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(fs::exists(previous));
  EXPECT_EQ(keeper.error(), "");
}

TEST(GameKeeper, ANewGameQuitBeforeItSavesLeavesTheOldSave) {
  const scratch s;
  const fs::path file = s.path / std::string(save_file_name);
  ASSERT_EQ(replace_file(file, "the game of last night").error(), "");
  file_slot slot = slot_in(s.path);
  game_keeper keeper(slot, false, std::nullopt);
  keeper.forget();
  EXPECT_EQ(s.read(file), "the game of last night");
  EXPECT_FALSE(fs::exists(s.path / std::string(previous_save_name)));
}

TEST(GameKeeper, AContinuedGameReplacesItsOwnSave) {
  const scratch s;
  const fs::path file = s.path / std::string(save_file_name);
  ASSERT_EQ(replace_file(file, "this game").error(), "");
  kept_game k;
  file_slot slot = slot_in(s.path);
  game_keeper keeper(slot, true, std::nullopt);
  EXPECT_TRUE(keeper.saved());
  keeper.on_event(k.h.g, {game_event::kind::unit_changed, 2});
  EXPECT_FALSE(fs::exists(s.path / std::string(previous_save_name)));
  EXPECT_TRUE(decode_saved_game(s.read(file)));
}

// The save before a race holds it as under way; a settled race is logged only once the save
// after it holds the race as settled, and never again.
TEST(GameKeeper, ARaceIsSavedBeforeItRunsAndLoggedAfterTheSaveThatSettlesIt) {
  const scratch s;
  const fs::path file = s.path / std::string(save_file_name);
  const fs::path log_file = s.path / "races.jsonl";
  kept_game k;
  file_slot slot = slot_in(s.path);
  auto log = results_log::open(log_file);
  ASSERT_TRUE(log) << log.error();
  game_keeper keeper(slot, false, std::move(*log));
  k.h.g.listener = &keeper;
  const auto saved_race = [&] {
    const auto loaded = decode_saved_game(s.read(file));
    EXPECT_TRUE(loaded) << loaded.error();
    return loaded ? std::optional(loaded->decider) : std::nullopt;
  };
  notify(k.h.g, {game_event::kind::race_started});
  ASSERT_TRUE(saved_race());
  EXPECT_TRUE(saved_race()->race_under_way);
  notify(k.h.g, {game_event::kind::bet_settled, 1, records::bet_kind::w(2), 2, 6});
  notify(k.h.g, {game_event::kind::race_settled});
  EXPECT_TRUE(saved_race()->race_under_way) << "nothing is saved while the race is settled";
  EXPECT_EQ(s.read(log_file), "") << "no save holds the settled race yet";
  EXPECT_EQ(k.h.g.tally.of(1).won, 6);
  EXPECT_EQ(k.h.g.tally.races, 1);
  notify(k.h.g, {game_event::kind::race_over});
  EXPECT_FALSE(saved_race()->race_under_way);
  const std::string logged = s.read(log_file);
  EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
  EXPECT_NE(logged.find("\"race\":1"), std::string::npos) << logged;
  notify(k.h.g, {game_event::kind::turn_ended, 1});
  EXPECT_EQ(s.read(log_file), logged);
}

TEST(GameKeeper, AFailedSaveIsToldAtOnceAndGoesWhenASaveSucceedsAgain) {
  const scratch s;
  kept_game k;
  const fs::path folder = s.path / "state";
  file_slot slot = slot_in(folder);
  game_keeper keeper(slot, false, std::nullopt);
  k.h.g.listener = &keeper;
  // A folder in the save's place can be neither read to be put aside nor renamed over.
  fs::create_directories(folder / std::string(save_file_name) / "inside");
  notify(k.h.g, {game_event::kind::turn_ended, 1});
  EXPECT_NE(keeper.error(), "");
  EXPECT_FALSE(keeper.saved());
  EXPECT_EQ(k.h.g.notice, " Game not being saved: write failed");
  EXPECT_LT(k.h.g.notice.size(), 40u);
  fs::remove_all(folder / std::string(save_file_name));
  notify(k.h.g, {game_event::kind::turn_ended, 1});
  EXPECT_TRUE(keeper.saved());
  EXPECT_EQ(keeper.error(), "");
  EXPECT_EQ(k.h.g.notice, "");
}

TEST(GameKeeper, EveryNoticeFitsTheStatusLine) {
  for (const save_trouble trouble :
       {save_trouble::disk_full, save_trouble::too_large, save_trouble::no_permission,
        save_trouble::read_only, save_trouble::no_folder, save_trouble::blocked,
        save_trouble::taken, save_trouble::failed}) {
    EXPECT_LT(not_saved_notice(trouble).size(), 40u) << not_saved_notice(trouble);
    EXPECT_LT(not_logged_notice(trouble).size(), 40u) << not_logged_notice(trouble);
  }
}

TEST(FileSlot, OneGameAtATimeHoldsTheFolderAndALockGoesWithItsHolder) {
  const scratch s;
  {
    file_slot first = slot_in(s.path);
    const file_slot::opening second = file_slot::open(s.path);
    EXPECT_FALSE(second.slot);
    EXPECT_NE(second.refusal.find("another game is playing on the save"), std::string::npos)
        << second.refusal;
    // A lock is the process's own: a child that dies holding one leaves none behind.
    const pid_t child = ::fork();
    if (child == 0) _exit(file_slot::open(s.path).slot ? 1 : 0);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child found the folder free";
  }
  EXPECT_TRUE(file_slot::open(s.path).slot);
}

TEST(FileSlot, TheTemporaryFilesOfSavesCutShortAreRemoved) {
  const scratch s;
  std::ofstream(s.path / ".saved-game.json.a1B2c3") << "half a save";
  std::ofstream(s.path / ".saved-game.previous.json.zzzzzz") << "half a save";
  std::ofstream(s.path / ".saved-game.json.keep") << "not one of ours";
  std::ofstream(s.path / "notes.txt") << "the player's own";
  const file_slot slot = slot_in(s.path);
  EXPECT_FALSE(fs::exists(s.path / ".saved-game.json.a1B2c3"));
  EXPECT_FALSE(fs::exists(s.path / ".saved-game.previous.json.zzzzzz"));
  EXPECT_TRUE(fs::exists(s.path / ".saved-game.json.keep"));
  EXPECT_TRUE(fs::exists(s.path / "notes.txt"));
}

TEST(FileSlot, KnowsEveryNameOfItsOwnFiles) {
  const scratch s;
  const file_slot slot = slot_in(s.path / "hooves");
  ASSERT_EQ(replace_file(s.path / "hooves" / std::string(save_file_name), "save").error(), "");
  fs::create_symlink(s.path / "hooves" / std::string(save_file_name), s.path / "link");
  ASSERT_EQ(
      ::link((s.path / "hooves" / std::string(save_file_name)).c_str(), (s.path / "hard").c_str()),
      0);
  struct name_case {
    fs::path path;
    bool held;
  };
  const name_case cases[] = {
      {s.path / "hooves" / "saved-game.json", true},
      {s.path / "hooves" / "saved-game.previous.json", true},
      {s.path / "hooves" / "saved-game.lock", true},
      {s.path / "hooves" / ".saved-game.json.Ab12Cd", true},
      {s.path / "hooves" / ".." / "hooves" / "saved-game.json", true},
      {s.path / "link", true},
      {s.path / "hard", true},
      {s.path / "hooves" / "races.jsonl", false},
      {s.path / "saved-game.json", false},
  };
  for (const name_case& c : cases) {
    EXPECT_EQ(slot.holds(c.path), c.held) << c.path;
  }
}

// A line the file takes only part of is cut off again, so the next line never joins it; the
// failure names the log. The file size limit makes the short write, in a child of its own.
TEST(ResultsLogFile, ALineIsWrittenWholeOrNotAtAll) {
  const scratch s;
  const fs::path file = s.path / "races.jsonl";
  const std::string line = std::string(59, 'x') + "\n";
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &small);
    auto log = results_log::open(file);
    if (!log || !log->append(line)) _exit(1);
    const slot_result<done> cut = log->append(line);
    if (cut || cut.error().find("the results log " + file.string()) == std::string::npos) _exit(2);
    // The limit, not a full disk, is what cut it short.
    if (cut.why().trouble != save_trouble::too_large) _exit(3);
    _exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(s.read(file), line);
}

using testing::names_in;

// Runs the body in a child under a limit on the size of files, with SIGXFSZ ignored as the
// program ignores it: its lines, what the child saw, for the test to check.
std::vector<std::string> under_file_size_limit(
    rlim_t bytes, const std::function<std::vector<std::string>()>& body) {
  int seen[2];
  if (::pipe(seen) != 0) return {"no pipe"};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(seen[0]);
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{bytes, bytes};
    std::string told = "no limit";
    if (::setrlimit(RLIMIT_FSIZE, &small) == 0) {
      told.clear();
      for (const std::string& line : body())
        told += line + "\n";
    }
    const bool written = ::write(seen[1], told.data(), told.size()) == ssize_t(told.size());
    _exit(written ? 0 : 1);
  }
  ::close(seen[1]);
  std::string told;
  char buffer[4096];
  for (ssize_t got; (got = ::read(seen[0], buffer, sizeof buffer)) > 0;)
    told.append(buffer, static_cast<std::size_t>(got));
  ::close(seen[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  std::vector<std::string> lines;
  for (std::size_t at = 0, end = 0; (end = told.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(told.substr(at, end - at));
  if (!WIFEXITED(status))
    lines.push_back("the child was killed by signal " + std::to_string(WTERMSIG(status)));
  return lines;
}

// A limit on the size of files is told in its own words, for the save and for the log, with
// the file named; a save cut short leaves no temporary file behind.
TEST(FileSlot, AFileSizeLimitIsToldAsAFileTooLargeForTheSaveAndTheLog) {
  const scratch s;
  const fs::path folder = s.path / "state";
  const std::vector<std::string> unsaved = under_file_size_limit(1024, [&] {
    kept_game k;
    file_slot slot = slot_in(folder);
    game_keeper keeper(slot, false, std::nullopt);
    k.h.g.listener = &keeper;
    notify(k.h.g, {game_event::kind::turn_ended, 1});
    std::vector<std::string> seen{k.h.g.notice, keeper.error()};
    for (const std::string& name : names_in(folder))
      seen.push_back(name);
    return seen;
  });
  ASSERT_GE(unsaved.size(), 2u);
  EXPECT_EQ(unsaved[0], " Game not being saved: file too large");
  EXPECT_NE(unsaved[1].find(folder.string() + "/.saved-game.json."), std::string::npos)
      << unsaved[1];
  EXPECT_NE(unsaved[1].find("File too large"), std::string::npos) << unsaved[1];
  EXPECT_EQ(std::vector<std::string>(unsaved.begin() + 2, unsaved.end()),
            std::vector<std::string>{std::string(lock_file_name)});

  // A log already past the limit takes no line, while the save, smaller, is kept.
  const fs::path log_file = s.path / "races.jsonl";
  std::ofstream(log_file) << "";
  fs::resize_file(log_file, 4 << 20);
  const std::vector<std::string> unlogged = under_file_size_limit(2 << 20, [&] {
    kept_game k;
    file_slot slot = slot_in(folder);
    auto log = results_log::open(log_file);
    if (!log) return std::vector<std::string>{log.error()};
    game_keeper keeper(slot, false, std::move(*log));
    k.h.g.listener = &keeper;
    notify(k.h.g, {game_event::kind::race_settled});
    notify(k.h.g, {game_event::kind::race_over});
    return std::vector<std::string>{keeper.saved() ? "saved" : keeper.error(), k.h.g.notice,
                                    keeper.log_error()};
  });
  ASSERT_EQ(unlogged.size(), 3u);
  EXPECT_EQ(unlogged[0], "saved");
  EXPECT_EQ(unlogged[1], " Race not logged: file too large");
  EXPECT_EQ(unlogged[2],
            "cannot write to the results log " + log_file.string() + ": File too large");
}

// A file where the state folder should be: every save after the first says so as the start
// did, and the way out's words name the folder.
TEST(FileSlot, AFileInTheFoldersPlaceIsToldTheSameAfterEverySave) {
  const scratch s;
  std::ofstream(s.path / "state") << "a file";
  const fs::path folder = s.path / "state" / "hooves";
  kept_game k;
  file_slot slot = slot_in(folder);
  ASSERT_TRUE(slot.trouble());
  ASSERT_EQ(slot.trouble()->trouble, save_trouble::no_folder);
  game_keeper keeper(slot, false, std::nullopt, slot.trouble());
  k.h.g.listener = &keeper;
  keeper.show_trouble(k.h.g);
  EXPECT_EQ(k.h.g.notice, " Game not being saved: no state folder");
  for (int bet = 0; bet < 2; ++bet) {
    notify(k.h.g, {game_event::kind::bet_placed, 1, records::bet_kind::w(2), 2});
    EXPECT_EQ(k.h.g.notice, " Game not being saved: no state folder");
    EXPECT_NE(keeper.error().find(folder.string()), std::string::npos) << keeper.error();
  }
}

// A slot that ends removes its lock file while it still holds it: a game played and quit
// leaves nothing in the folder, one whose save is kept leaves only the save, and the next game
// takes the folder even while something still holds the old lock file open and locked.
TEST(FileSlot, AnEndedGameLeavesNoLockFileBehind) {
  const scratch s;
  const fs::path lock = s.path / std::string(lock_file_name);
  int held_open = -1;
  for (const bool quit : {true, false}) {
    SCOPED_TRACE(quit ? "quit" : "kept");
    kept_game k;
    {
      file_slot slot = slot_in(s.path);
      game_keeper keeper(slot, false, std::nullopt);
      k.h.g.listener = &keeper;
      notify(k.h.g, {game_event::kind::turn_ended, 1});
      ASSERT_TRUE(keeper.saved());
      if (quit) keeper.forget();
      held_open = ::open(lock.c_str(), O_RDWR | O_CLOEXEC);
      ASSERT_GE(held_open, 0);
    }
    EXPECT_EQ(names_in(s.path), quit ? std::vector<std::string>{}
                                     : std::vector<std::string>{std::string(save_file_name)});
    // What opened the lock file before it went gets a lock on a file no game looks at.
    EXPECT_EQ(::flock(held_open, LOCK_EX | LOCK_NB), 0);
    const file_slot::opening next = file_slot::open(s.path);
    EXPECT_TRUE(next.slot) << next.refusal;
    ::close(held_open);
  }
}

// The folder removed under a running game: its next save makes the folder and its lock again,
// and a game started on the folder meanwhile keeps its save, set aside once that game ends.
TEST(FileSlot, AGameWhoseFolderWasRemovedNeverWritesOverAnotherGamesSave) {
  const scratch s;
  const fs::path folder = s.path / "hooves";
  const fs::path file = folder / std::string(save_file_name);
  kept_game first;
  file_slot first_slot = slot_in(folder);
  game_keeper first_keeper(first_slot, false, std::nullopt);
  first.h.g.listener = &first_keeper;
  notify(first.h.g, {game_event::kind::turn_ended, 1});
  ASSERT_TRUE(first_keeper.saved());

  // Removed, then made again by the first game's next save: the folder is held again.
  fs::remove_all(folder);
  notify(first.h.g, {game_event::kind::turn_ended, 1});
  EXPECT_TRUE(first_keeper.saved()) << first_keeper.error();
  EXPECT_FALSE(file_slot::open(folder).slot);

  // Removed, and a second game starts on it before the first saves again.
  fs::remove_all(folder);
  std::string second_save;
  {
    kept_game second;
    file_slot second_slot = slot_in(folder);
    game_keeper second_keeper(second_slot, false, std::nullopt);
    second.h.g.listener = &second_keeper;
    notify(second.h.g, {game_event::kind::bet_placed, 2, records::bet_kind::w(3), 2});
    ASSERT_TRUE(second_keeper.saved());
    second_save = s.read(file);
    ASSERT_NE(second_save, "");
    notify(first.h.g, {game_event::kind::turn_ended, 1});
    EXPECT_FALSE(first_keeper.saved());
    EXPECT_EQ(first.h.g.notice, " Game not being saved: save in use");
    EXPECT_NE(first_keeper.error().find(folder.string()), std::string::npos)
        << first_keeper.error();
    EXPECT_TRUE(s.read(file) == second_save) << "the second game's save is written over";
    // Nor does the first game's quit remove the second's save.
    first_keeper.forget();
    EXPECT_TRUE(s.read(file) == second_save) << "the second game's save is removed";
  }
  // The second game ended with its save kept: the first takes the folder again, and the
  // second's save is set aside, not written over.
  first_keeper.save(first.h.g);
  EXPECT_TRUE(first_keeper.saved()) << first_keeper.error();
  EXPECT_TRUE(s.read(folder / std::string(previous_save_name)) == second_save)
      << "the second game's save is not set aside";
  EXPECT_FALSE(s.read(file) == second_save);
  EXPECT_TRUE(decode_saved_game(s.read(file)));
}

// Only the lock file removed under a game that continues its save: the lock is taken again,
// and the game's own save is replaced as ever, with the earlier game left where it is.
TEST(FileSlot, ALockFileRemovedUnderAGameIsTakenAgainAndNothingIsSetAside) {
  const scratch s;
  const fs::path file = s.path / std::string(save_file_name);
  const fs::path previous = s.path / std::string(previous_save_name);
  ASSERT_EQ(replace_file(file, "this game").error(), "");
  ASSERT_EQ(replace_file(previous, "the earlier game").error(), "");
  kept_game k;
  file_slot slot = slot_in(s.path);
  game_keeper keeper(slot, true, std::nullopt);
  k.h.g.listener = &keeper;
  fs::remove(s.path / std::string(lock_file_name));
  notify(k.h.g, {game_event::kind::turn_ended, 1});
  EXPECT_TRUE(keeper.saved()) << keeper.error();
  EXPECT_TRUE(decode_saved_game(s.read(file)));
  EXPECT_EQ(s.read(previous), "the earlier game");
  EXPECT_FALSE(file_slot::open(s.path).slot);
}

// A save too large to be one is set aside whole, by name: never a part of it copied.
TEST(FileSlot, AFileTooLargeToBeASaveIsSetAsideWhole) {
  const scratch s;
  const fs::path file = s.path / std::string(save_file_name);
  const fs::path previous = s.path / std::string(previous_save_name);
  std::ofstream(file) << "the start";
  fs::resize_file(file, 100 << 20);
  std::ofstream(file, std::ios::in | std::ios::out | std::ios::ate) << "the end";
  const auto size = fs::file_size(file);
  kept_game k;
  file_slot slot = slot_in(s.path);
  const auto unread = slot.read();
  EXPECT_FALSE(unread);
  EXPECT_EQ(unread.error(), "the file is far too large to be a saved game");
  game_keeper keeper(slot, false, std::nullopt);
  k.h.g.listener = &keeper;
  notify(k.h.g, {game_event::kind::turn_ended, 1});
  EXPECT_TRUE(keeper.saved()) << keeper.error();
  EXPECT_EQ(fs::file_size(previous), size);
  std::ifstream kept(previous, std::ios::binary);
  kept.seekg(-7, std::ios::end);
  std::string end(7, ' ');
  kept.read(end.data(), 7);
  EXPECT_EQ(end, "the end");
  EXPECT_TRUE(decode_saved_game(s.read(file)));
}

}  // namespace
}  // namespace hooves::saving

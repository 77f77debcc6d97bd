#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "saving/game_keeper.h"
#include "saving/save_files.h"
#include "saving/saved_game_json.h"
#include "support/fixtures.h"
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

TEST(ReadFile, ReadsUpToTheLimitAndNamesAFault) {
  const scratch s;
  ASSERT_EQ(replace_file(s.path / "f", std::string(100, 'x')).error(), "");
  const auto whole = read_file(s.path / "f", 1000);
  ASSERT_TRUE(whole);
  EXPECT_EQ(*whole, std::string(100, 'x'));
  EXPECT_EQ(read_file(s.path / "f", 10)->size(), 100u);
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

TEST(GameKeeper, ANewGameMovesTheOldSaveAsideWhenItFirstSaves) {
  const scratch s;
  const fs::path file = s.path / std::string(save_file_name);
  const fs::path previous = s.path / std::string(previous_save_name);
  ASSERT_EQ(replace_file(file, "the game of last night").error(), "");
  kept_game k;
  game_keeper keeper(file, false, std::nullopt);
  EXPECT_FALSE(keeper.saved());
  // Placing a bet is the first change worth a save.
  keeper.on_event(k.h.g, {game_event::kind::bet_placed, 1, records::bet_kind::w(2), 2});
  EXPECT_EQ(s.read(previous), "the game of last night");
  keeper.tally().races = 3;
  keeper.on_event(k.h.g, {game_event::kind::turn_ended, 1});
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
  game_keeper keeper(file, false, std::nullopt);
  keeper.forget();
  EXPECT_EQ(s.read(file), "the game of last night");
  EXPECT_FALSE(fs::exists(s.path / std::string(previous_save_name)));
}

TEST(GameKeeper, AContinuedGameReplacesItsOwnSave) {
  const scratch s;
  const fs::path file = s.path / std::string(save_file_name);
  ASSERT_EQ(replace_file(file, "this game").error(), "");
  kept_game k;
  game_keeper keeper(file, true, std::nullopt);
  EXPECT_TRUE(keeper.saved());
  keeper.on_event(k.h.g, {game_event::kind::unit_changed, 2});
  EXPECT_FALSE(fs::exists(s.path / std::string(previous_save_name)));
  EXPECT_TRUE(decode_saved_game(s.read(file)));
}

TEST(GameKeeper, NothingIsSavedWhileARaceIsSettled) {
  const scratch s;
  const fs::path file = s.path / std::string(save_file_name);
  kept_game k;
  game_keeper keeper(file, false, std::nullopt);
  keeper.on_event(k.h.g, {game_event::kind::bet_settled, 1, records::bet_kind::w(2), 2, 6});
  keeper.on_event(k.h.g, {game_event::kind::race_settled});
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(keeper.tally().of(1).won, 6);
  EXPECT_EQ(keeper.tally().races, 1);
  keeper.on_event(k.h.g, {game_event::kind::race_over});
  EXPECT_TRUE(fs::exists(file));
}

TEST(GameKeeper, AFailedSaveIsKeptToBeSaidAfterTheGame) {
  const scratch s;
  kept_game k;
  game_keeper keeper(s.path / "not-a-folder" / "x" / std::string(save_file_name), false,
                     std::nullopt);
  std::ofstream(s.path / "not-a-folder") << "a file";
  keeper.on_event(k.h.g, {game_event::kind::turn_ended, 1});
  EXPECT_NE(keeper.error().find("cannot make the folder"), std::string::npos) << keeper.error();
  EXPECT_FALSE(keeper.saved());
}

}  // namespace
}  // namespace hooves::saving

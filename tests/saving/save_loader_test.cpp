// The one way a save is picked up, and what is said of a save waiting: a save is announced only
// when it would load, and one that would be refused is told with the reason.
#include "saving/save_loader.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/random.h"
#include "saving/save_files.h"
#include "saving/save_notices.h"
#include "saving/saved_game_json.h"
#include "support/fixtures.h"
#include "support/headless_game.h"

namespace hooves::saving {
namespace {

namespace fs = std::filesystem;

// The bytes of a game with a field drawn, saved by a source that had drawn a few numbers.
struct good_save {
  platform::seeded_random saver{11};
  std::string bytes;
  good_save() {
    testing::headless_game h;
    testing::lay_out_screen(h.g);
    testing::place_example_field(h.g);
    for (int i = 0; i < 5; ++i)
      saver.random_fraction();
    bytes = encode_saved_game(h.records(), std::vector<std::string>{"Anna"}, {},
                              {saver.state(), false});
  }
};

struct refusal_case {
  const char* what;
  std::string bytes;
  std::string refusal;  // empty for a save that loads
};

std::vector<refusal_case> refusal_cases() {
  const good_save good;
  return {
      {"nested",
       R"({"format": "Hooves and Fortune saved game", "game": )" + std::string(50'000, '[') +
           std::string(50'000, ']') + "}",
       "is nested far deeper than a saved game"},
      {"NUL-filled", std::string(4096, '\0'), "is not readable JSON"},
      {"empty", "", "is not readable JSON"},
      {"too large", std::string(largest_save + 1, ' '), "is far too large to be a saved game"},
      {"good", good.bytes, ""},
  };
}

TEST(SaveLoader, ASaveLoadsOrIsRefusedWithItsReason) {
  for (const refusal_case& c : refusal_cases()) {
    SCOPED_TRACE(c.what);
    platform::seeded_random random(3);
    const std::string before = random.state();
    const auto loaded = load_saved_game(c.bytes, random);
    if (c.refusal.empty()) {
      ASSERT_TRUE(loaded) << loaded.error();
      EXPECT_EQ(loaded->names, std::vector<std::string>{"Anna"});
    } else {
      ASSERT_FALSE(loaded);
      EXPECT_EQ(loaded.error(), c.refusal);
      EXPECT_EQ(random.state(), before);
    }
  }
}

// The game picked up draws on as the one that saved it would have.
TEST(SaveLoader, APickedUpGameDrawsOnWhereItsSaveLeftOff) {
  good_save good;
  platform::seeded_random random(3);
  ASSERT_TRUE(load_saved_game(good.bytes, random));
  for (int i = 0; i < 20; ++i)
    ASSERT_EQ(random.random_fraction(), good.saver.random_fraction()) << "draw " << i;
}

TEST(SaveLoader, ASaveWithARandomStateTheGameCannotTakeUpIsRefused) {
  testing::headless_game h;
  testing::lay_out_screen(h.g);
  testing::place_example_field(h.g);
  const std::string bytes =
      encode_saved_game(h.records(), std::vector<std::string>{}, {}, {"12 ab 34", false});
  platform::seeded_random random(3);
  const std::string before = random.state();
  const auto loaded = load_saved_game(bytes, random);
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.error(), "holds a random state the game cannot take up");
  EXPECT_EQ(random.state(), before);
}

// A save folder of the test's own, removed afterwards.
struct scratch_folder {
  fs::path path;
  scratch_folder() {
    std::string name = (fs::temp_directory_path() / "hooves-loader-XXXXXX").string();
    path = ::mkdtemp(name.data());
  }
  ~scratch_folder() { fs::remove_all(path); }
  void write(std::string_view name, const std::string& bytes) const {
    std::ofstream(path / name, std::ios::binary) << bytes;
  }
};

// What a new game says of the save it finds, and what --continue says when it refuses it, are
// one judgement: a save is said to wait only when --continue would pick it up.
TEST(SaveNotices, OnlyASaveThatWouldLoadIsSaidToWait) {
  for (const refusal_case& c : refusal_cases()) {
    SCOPED_TRACE(c.what);
    const scratch_folder folder;
    folder.write(save_file_name, c.bytes);
    const std::string file = (folder.path / save_file_name).string();
    platform::seeded_random random(3);
    const auto continued = load_saved_file(file, random);
    const std::string waiting = waiting_save_notice(folder.path);
    const std::string kept_after = after_new_game_notice(folder.path, false);
    const std::string beside = no_previous_notice(folder.path);
    const std::string set_aside = "hooves: this new game sets it aside when it first saves\n";
    if (c.refusal.empty()) {
      ASSERT_TRUE(continued) << continued.error();
      const std::string waits = "hooves: a saved game is waiting in " + file +
                                "\nhooves: hooves --continue picks it up\n";
      EXPECT_EQ(waiting, waits + set_aside);
      EXPECT_EQ(kept_after, waits);
      EXPECT_NE(beside.find(waits), std::string::npos) << beside;
    } else {
      ASSERT_FALSE(continued);
      EXPECT_EQ(continued.error(), "the file " + c.refusal);
      const std::string refused = "hooves: the saved game in " + file +
                                  " cannot be continued: the file " + c.refusal + "\n";
      EXPECT_EQ(waiting, refused + set_aside);
      EXPECT_EQ(kept_after, refused);
      EXPECT_NE(beside.find(refused), std::string::npos) << beside;
      EXPECT_EQ(beside.find("picks it up"), std::string::npos) << beside;
    }
  }
}

TEST(SaveNotices, AnEarlierGameSetAsideIsJudgedAlike) {
  const scratch_folder folder;
  const std::string file = (folder.path / previous_save_name).string();
  EXPECT_EQ(after_new_game_notice(folder.path, true), "");
  folder.write(previous_save_name, "");
  EXPECT_EQ(after_new_game_notice(folder.path, true),
            "hooves: the earlier game set aside in " + file +
                " cannot be continued: the file is not readable JSON\n");
  folder.write(previous_save_name, good_save().bytes);
  EXPECT_EQ(no_save_notice(folder.path), "hooves: there is no saved game to continue in " +
                                             folder.path.string() +
                                             "\nhooves: an earlier game is set aside in " + file +
                                             "\nhooves: hooves --continue-previous picks it up\n");
}

}  // namespace
}  // namespace hooves::saving

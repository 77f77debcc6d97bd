// A game cut short at any save, just before it lands or just after, and picked up again leaves
// the results log with every line of the game so far, each once and in order.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "games/game_script.h"
#include "platform/random.h"
#include "saving/game_keeper.h"
#include "saving/save_loader.h"
#include "shell/play.h"

namespace hooves::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// What ends the program, a kill or a closed terminal, as the slot sees it.
struct cut_short {};

// A slot in memory that the program's end cuts short at one write: after the save landed, or
// before.
class cut_slot final : public saving::save_slot {
 public:
  cut_slot(int cut_at, bool landed) : cut_at_(cut_at), landed_(landed) {}
  saving::slot_result<std::optional<std::string>> read() override { return bytes; }
  saving::slot_result<done> write(std::string_view written) override {
    ++writes;
    if (writes == cut_at_ && !landed_) throw cut_short{};
    bytes = std::string(written);
    if (writes == cut_at_) throw cut_short{};
    return done{};
  }
  saving::slot_result<done> put_aside() override { return done{}; }
  void remove() override { bytes.reset(); }
  std::optional<std::string> bytes;
  int writes = 0;

 private:
  int cut_at_;
  bool landed_;
};

struct scratch_log {
  fs::path folder;
  fs::path file;
  scratch_log() {
    std::string name = (fs::temp_directory_path() / "hooves-cut-XXXXXX").string();
    folder = ::mkdtemp(name.data());
    file = folder / "races.jsonl";
  }
  ~scratch_log() { fs::remove_all(folder); }
  std::vector<json> lines() const {
    std::ifstream in(file);
    std::vector<json> read;
    for (std::string line; std::getline(in, line);)
      read.push_back(json::parse(line));
    return read;
  }
};

saving::results_log opened(const scratch_log& log) {
  auto log_file = saving::results_log::open(log.file);
  if (!log_file) throw std::runtime_error(log_file.error());
  return std::move(*log_file);
}

// An evening of two races, with units changed and a player leaving.
void write_evening(game_script& script) {
  script.welcome();
  script.start_turn(1);
  script.win(2);
  script.unit(1);
  script.quinella(1, 12);
  script.end_turn();
  script.start_turn(2);
  script.show(3);
  script.leave();
  script.run_race();
  script.start_turn(1);
  script.unit(2);
  script.place(4);
  script.end_turn();
  script.start_turn(3);
  script.leave();
  script.run_race();
  script.start_turn(2);
  script.unit(3);
  script.end_turn();
}

struct evening {
  evening(const scratch_log& log, std::uint64_t seed, int cut_at, bool landed)
      : random(seed), slot(cut_at, landed), keeper(slot, false, opened(log)) {}
  checked_keyboard keys;
  platform::seeded_random random;
  platform::memory_file_reader files;
  platform::counting_pacer pace;
  platform::text_screen screen;
  game g{platform::services{
      .screen = screen, .keys = keys, .random = random, .files = files, .pace = pace}};
  cut_slot slot;
  saving::game_keeper keeper;

  void play() {
    game_script script(keys);
    write_evening(script);
    g.listener = &keeper;
    try {
      shell::play(g, std::nullopt);
    } catch (const platform::input_closed&) {
    } catch (const cut_short&) {
    }
    g.listener = nullptr;
  }
};

// The game picked up from `bytes` by the one way a program picks one up: the welcome, the race
// under way if there is one, then the program ends at the main menu. Gives the last save.
std::string pick_up(const scratch_log& log, const std::string& bytes) {
  platform::seeded_random random(1);
  auto loaded = saving::load_saved_game(bytes, random);
  if (!loaded) throw std::runtime_error(loaded.error());
  checked_keyboard keys;
  keys.press(platform::pc_keys::enter);
  if (loaded->decider.race_under_way) keys.press(platform::pc_keys::enter);
  platform::memory_file_reader files;
  platform::counting_pacer pace;
  platform::text_screen screen;
  game g{platform::services{
      .screen = screen, .keys = keys, .random = random, .files = files, .pace = pace}};
  cut_slot slot(0, true);
  slot.bytes = bytes;
  auto log_file = saving::results_log::open_existing(log.file);
  if (!log_file) throw std::runtime_error(log_file.error());
  std::optional<saving::saved_game> continued(std::move(*loaded));
  saving::game_keeper keeper = saving::keeper_for(slot, continued, std::move(*log_file));
  g.listener = &keeper;
  try {
    shell::play(g, std::move(continued));
  } catch (const platform::input_closed&) {
  }
  g.listener = nullptr;
  return *slot.bytes;
}

// A line without what differs from one run to the next: the time and the game's mark.
json without_time_and_mark(json line) {
  line.erase("time");
  line.erase("game");
  return line;
}

TEST(CutShortGame, EveryLineIsLoggedOnceWhereverTheGameIsCut) {
  constexpr std::uint64_t seed = 1225;
  std::vector<json> whole;
  int writes = 0;
  {
    const scratch_log log;
    evening uncut(log, seed, 0, true);
    uncut.play();
    writes = uncut.slot.writes;
    for (const json& line : log.lines())
      whole.push_back(without_time_and_mark(line));
  }
  ASSERT_GE(whole.size(), 7u) << "two races, three units and two players leaving";
  for (int cut = 1; cut <= writes; ++cut) {
    for (const bool landed : {false, true}) {
      SCOPED_TRACE(::testing::Message()
                   << "cut at save " << cut << (landed ? " after" : " before") << " it landed");
      const scratch_log log;
      evening cut_game(log, seed, cut, landed);
      cut_game.play();
      if (!cut_game.slot.bytes) continue;  // nothing saved: there is no game to pick up
      const std::string last_save = pick_up(log, *cut_game.slot.bytes);
      const auto kept = saving::decode_saved_game(last_save);
      ASSERT_TRUE(kept) << kept.error();
      const std::vector<json> lines = log.lines();
      ASSERT_EQ(static_cast<std::int64_t>(lines.size()), kept->log_lines.next_line - 1)
          << "every line the save has numbered is in the log";
      ASSERT_LE(lines.size(), whole.size());
      for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["game"], kept->log_lines.game) << "line " << i + 1;
        EXPECT_EQ(lines[i]["line"], i + 1);
        EXPECT_EQ(without_time_and_mark(lines[i]), whole[i]) << "line " << i + 1;
      }
    }
  }
}

}  // namespace
}  // namespace hooves::testing

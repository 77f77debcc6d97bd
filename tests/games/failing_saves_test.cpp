// A game whose saves fail plays as one whose saves work, and says so on its status line as
// soon as a save fails, a race included.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/windows.h"
#include "games/game_script.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "saving/game_keeper.h"
#include "shell/play.h"

namespace hooves::testing {
namespace {

constexpr int status_row = 15;
const std::string notice = " Game not being saved: no space left";

// A slot in memory whose writes fail while `failing` is set.
class disk_that_fills final : public saving::save_slot {
 public:
  explicit disk_that_fills(bool full) : failing(full) {}
  saving::slot_result<std::optional<std::string>> read() override { return bytes_; }
  saving::slot_result<done> write(std::string_view bytes) override {
    if (failing)
      return saving::slot_fault{saving::save_trouble::disk_full, "No space left on device"};
    bytes_ = std::string(bytes);
    return done{};
  }
  saving::slot_result<done> put_aside() override { return done{}; }
  void remove() override { bytes_.reset(); }
  bool failing;

 private:
  std::optional<std::string> bytes_;
};

// What the players see while the game waits for a key.
struct frame {
  std::vector<std::string> rows;
  std::optional<int> writing;
  platform::position cursor;
};

frame frame_of(const platform::text_screen& screen) {
  return {platform::screen_lines(screen), screen.current_window(), screen.cursor()};
}

// Keeps a frame each time the game reads a key.
class watching_keyboard final : public platform::keyboard {
 public:
  watching_keyboard(platform::keyboard& keys, const platform::text_screen& screen)
      : keys_(keys), screen_(screen) {}
  std::uint8_t read_key() override {
    frames.push_back(frame_of(screen_));
    return keys_.read_key();
  }
  std::vector<frame> frames;

 private:
  platform::keyboard& keys_;
  const platform::text_screen& screen_;
};

// Keeps the status line of every step of a race.
class watching_pacer final : public platform::pacer {
 public:
  explicit watching_pacer(const platform::text_screen& screen) : screen_(screen) {}
  void pace(std::int16_t) override {
    status_lines.push_back(platform::screen_lines(screen_)[status_row]);
  }
  std::vector<std::string> status_lines;

 private:
  const platform::text_screen& screen_;
};

// A whole game kept by the keeper in a slot that fails or not.
struct kept_game {
  explicit kept_game(bool full) : slot(full) {}
  platform::text_screen screen;
  checked_keyboard script_keys;
  watching_keyboard keys{script_keys, screen};
  platform::seeded_random random{20261225};
  platform::memory_file_reader files;
  watching_pacer pace{screen};
  game g{platform::services{
      .screen = screen, .keys = keys, .random = random, .files = files, .pace = pace}};
  disk_that_fills slot;
  saving::game_keeper keeper{slot, false, std::nullopt};
  game_script script{script_keys};

  // Bets, a unit changed and a player leaving, then a race.
  void write_evening() {
    script.welcome();
    script.start_turn(1);
    script.win(2);
    script.unit(1);
    script.show(3);
    script.end_turn();
    script.start_turn(2);
    script.quinella(1, 12);
    script.leave();
    script.run_race();
    script.start_turn(3);
    script.place(4);
    script.end_turn();
  }
  void play() {
    g.listener = &keeper;
    try {
      shell::play(g, std::nullopt);
    } catch (const platform::input_closed&) {
    }
    g.listener = nullptr;
  }
};

TEST(FailingSaves, AGameShowsTheSameScreensWithTheNoticeOnItsStatusLine) {
  kept_game working(false);
  working.write_evening();
  working.play();
  kept_game failing(true);
  failing.write_evening();
  failing.play();
  ASSERT_EQ(failing.keys.frames.size(), working.keys.frames.size());
  int told = 0;
  for (std::size_t i = 0; i < working.keys.frames.size(); ++i) {
    const frame& seen = failing.keys.frames[i];
    const frame& kept = working.keys.frames[i];
    for (int row = 0; row < status_row; ++row)
      ASSERT_EQ(seen.rows[row], kept.rows[row]) << "key " << i << ", row " << row;
    EXPECT_EQ(seen.writing, kept.writing) << "key " << i;
    if (seen.rows[status_row] == kept.rows[status_row]) {
      EXPECT_EQ(seen.cursor, kept.cursor) << "key " << i;
    } else {
      EXPECT_EQ(seen.rows[status_row].substr(0, notice.size()), notice) << "key " << i;
      ++told;
    }
  }
  EXPECT_GT(told, 0);
  EXPECT_EQ(working.pace.status_lines.size(), failing.pace.status_lines.size());
}

// Saves that fail from the race's own save on are told while the horses run, where the game
// whose saves work keeps the main menu's hint.
TEST(FailingSaves, ASaveThatFailsAsTheRaceBeginsIsToldWhileItRuns) {
  for (const bool fails_at_the_race : {false, true}) {
    kept_game k(false);
    k.script.welcome();
    k.script.start_turn(1);
    k.script.win(2);
    k.script.end_turn();
    k.script.check([&] { k.slot.failing = fails_at_the_race; });
    k.script.run_race();
    k.play();
    ASSERT_FALSE(k.pace.status_lines.empty());
    const std::string expected =
        fails_at_the_race ? notice : " F1=Help  Arrows/Enter=Pick  Esc=Exit";
    for (const std::string& line : k.pace.status_lines)
      ASSERT_EQ(line.substr(0, expected.size()), expected) << fails_at_the_race;
    EXPECT_EQ(k.g.notice, fails_at_the_race ? notice : "");
  }
}

// The notice is drawn where the game is writing, which stays current; a save failing again
// with the same notice leaves the status line to what the game wrote there since.
TEST(FailingSaves, ANoticeIsDrawnOnceAndTheGameWritesOnWhereItWas) {
  kept_game k(true);
  k.g.listener = &k.keeper;
  lay_out_screen(k.g);
  write_status(k.g, " F1=Help  Arrows/Enter=Pick  Esc=Exit");
  k.screen.select_window(windows::title_panel);
  notify(k.g, {game_event::kind::race_started});
  EXPECT_EQ(platform::screen_lines(k.screen)[status_row].substr(0, notice.size()), notice);
  EXPECT_EQ(k.screen.current_window(), windows::title_panel);
  const std::string prompt = " Player 1 is leaving -- press Enter ";
  write_status(k.g, prompt);
  notify(k.g, {game_event::kind::left_track, 1, records::bet_kind::done_betting(), 0});
  EXPECT_EQ(platform::screen_lines(k.screen)[status_row].substr(0, prompt.size()), prompt);
  EXPECT_EQ(k.g.notice, notice);
}

}  // namespace
}  // namespace hooves::testing

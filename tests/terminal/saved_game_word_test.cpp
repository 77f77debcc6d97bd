// The saved game keeps its word through the real program: a race once run ends the same after
// a hang-up, one game plays on a save at a time, a full disk is told and play goes on, and
// hostile files are refused with a message, never a hang or a crash.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game_pane.h"
#include "program_pane.h"
#include "saved_game_fixture.h"
#include "saving/saved_game_json.h"

namespace hooves::terminal_testing {
namespace {

constexpr const char* tote_prompt = "Press Enter for Tote Board";

class KeptWord : public SavedGame {
 protected:
  void hang_up() {
    const std::optional<pid_t> pid = game_->pid();
    ASSERT_TRUE(pid);
    ASSERT_EQ(::kill(*pid, SIGHUP), 0);
    ASSERT_TRUE(game_->wait_for_exit());
  }

  // Picks the saved game up and goes past the welcome.
  void continue_game(const std::string& state_home = "") {
    game_.emplace(
        game_program(),
        program_pane::options{.arguments = {"--continue"},
                              .state_home = state_home.empty() ? state_.path() : state_home});
    ASSERT_TRUE(pane().wait_for_text("-- press Enter")) << pane().dump();
    pane().keys({"Enter"});
  }

  // The track panel's rows, where the finish shows as W, P and S on the finish line.
  std::vector<std::string> track() {
    const std::vector<std::string> rows = game_rows(pane().cells(), game_top, game_left + 10);
    return {rows.begin() + 8, rows.begin() + 15};
  }

  std::vector<std::string> environment(const std::string& state_home = "") const {
    std::vector<std::string> variables = clean_environment();
    variables.push_back("XDG_STATE_HOME=" + (state_home.empty() ? state_.path() : state_home));
    return variables;
  }
};

TEST_F(KeptWord, AHangUpAtTheToteBoardPromptThenContinueGivesTheSameFinishEveryTime) {
  start();
  turn(1, {{0, 0}, {0, 1}, {3, 2}});
  step(item(0), tote_prompt);
  const std::vector<std::string> finish = track();
  hang_up();
  const std::string decided = save();
  ASSERT_TRUE(saving::decode_saved_game(decided));
  for (int time = 1; time <= 3; ++time) {
    SCOPED_TRACE(::testing::Message() << "continued " << time << " times");
    state_.write(save_name, decided);
    continue_game();
    ASSERT_TRUE(pane().wait_for_text(tote_prompt)) << pane().dump();
    EXPECT_EQ(track(), finish) << pane().dump();
    hang_up();
  }
  // Settled at last, the race is not run again: the next continue comes to the main menu.
  continue_game();
  ASSERT_TRUE(pane().wait_for_text(tote_prompt)) << pane().dump();
  step({"Enter"}, main_hint);
  hang_up();
  continue_game();
  ASSERT_TRUE(pane().wait_for_text(main_hint)) << pane().dump();
  EXPECT_FALSE(pane().wait_for_text(tote_prompt, std::chrono::milliseconds(500)));
  quit();
}

TEST_F(KeptWord, ASecondGameOnTheSameSaveIsRefusedAtItsStartAndTheFirstIsKept) {
  start();
  turn(1, {{0, 0}});
  const std::string first = save();
  const std::string refusal = "hooves: cannot start: another game is playing on the save in " +
                              state_.file("hooves") + "; end that game first\n";
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, std::vector<std::string>{"--continue"}}) {
    std::vector<std::string> command{game_program()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const program_result second = run_program(command, environment());
    EXPECT_TRUE(second.exited);
    EXPECT_EQ(second.exit_status, 1);
    EXPECT_EQ(second.err, refusal);
  }
  EXPECT_EQ(save(), first);
  // A game killed outright leaves no lock behind: its save is picked up whole.
  ASSERT_EQ(::kill(*game_->pid(), SIGKILL), 0);
  ASSERT_TRUE(game_->wait_for_exit());
  continue_game();
  ASSERT_TRUE(pane().wait_for_text(main_hint)) << pane().dump();
  EXPECT_EQ(save(), first);
  quit();
}

TEST_F(KeptWord, NoUsableStateFolderIsSaidAtTheStartAndPlayGoesOn) {
  // A file stands where the state folder would be made.
  state_.write("in-the-way", "a file");
  game_.emplace(game_program(), program_pane::options{.state_home = state_.file("in-the-way")});
  ASSERT_TRUE(pane().wait_for_text("-- press Enter")) << pane().dump();
  pane().keys({"Enter"});
  ASSERT_TRUE(pane().wait_for_text("Run Race")) << pane().dump();
  EXPECT_EQ(game_rows(pane().cells())[15], " Game not being saved: no state folder  ");
  // Play goes on: a bet is placed and the turn ends.
  pane().keys(item(1));
  ASSERT_TRUE(pane().wait_for_text("Quinella")) << pane().dump();
  pane().keys(item(0));
  ASSERT_TRUE(pane().wait_for_text("Odds")) << pane().dump();
  pane().keys(item(0));
  pane().keys({"Escape"});
  ASSERT_TRUE(pane().wait_until([](const std::vector<std::string>& lines) {
    return std::any_of(lines.begin(), lines.end(),
                       [](const std::string& l) { return l.find(" W ") != std::string::npos; });
  })) << pane().dump();
  hang_up();
  EXPECT_TRUE(pane().wait_for_text("hooves: the game is not saved:")) << pane().dump();
  EXPECT_EQ(pane().dump().find("--continue picks it up"), std::string::npos) << pane().dump();
}

// A folder on a small tmpfs of its own, unmounted afterwards.
class small_disk {
 public:
  explicit small_disk(std::string path) : path_(std::move(path)) {
    ::mkdir(path_.c_str(), 0700);
    if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=256k,mode=0700") != 0)
      refusal_ = std::strerror(errno);
  }
  ~small_disk() {
    if (refusal_.empty()) ::umount2(path_.c_str(), MNT_DETACH);
  }
  small_disk(const small_disk&) = delete;
  small_disk& operator=(const small_disk&) = delete;
  const std::string& refusal() const { return refusal_; }
  // Writes a file until the disk is full.
  void fill() const {
    const int fd = ::open((path_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string block(4096, 'x');
    while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
    }
    if (fd >= 0) ::close(fd);
  }
  void empty() const { ::unlink((path_ + "/filler").c_str()); }

 private:
  std::string path_;
  std::string refusal_;
};

TEST_F(KeptWord, OnAFullDiskTheScreenSaysSoPlayGoesOnAndTheLastGoodSaveIsKept) {
  const small_disk disk(state_.file("disk"));
  if (!disk.refusal().empty()) GTEST_SKIP() << "no tmpfs could be mounted: " << disk.refusal();
  const std::string save_file = state_.file("disk/" + save_name);
  start({}, state_.file("disk"));
  turn(1, {{0, 0}});
  const std::string good = file_text(save_file);
  ASSERT_TRUE(saving::decode_saved_game(good));
  disk.fill();
  // A bet on a full disk: the menu comes back with the notice in place of its hint.
  step(item(2), bet_hint);
  pane().keys(item(0));
  ASSERT_TRUE(pane().wait_for_text("Odds")) << pane().dump();
  pane().keys(item(3));
  ASSERT_TRUE(pane().wait_for_text("Game not being saved: no space left")) << pane().dump();
  EXPECT_EQ(game_rows(pane().cells())[15], " Game not being saved: no space left    ");
  // Play goes on: the turn ends and the main menu is back, still saying it.
  pane().keys({"Escape"});
  ASSERT_TRUE(pane().wait_for_text("Run Race")) << pane().dump();
  EXPECT_TRUE(pane().wait_for_text("Game not being saved")) << pane().dump();
  hang_up();
  EXPECT_TRUE(pane().wait_for_text("hooves: the game is not saved:")) << pane().dump();
  EXPECT_EQ(pane().dump().find("--continue picks it up"), std::string::npos) << pane().dump();
  EXPECT_EQ(file_text(save_file), good);
  disk.empty();
  continue_game(state_.file("disk"));
  ASSERT_TRUE(pane().wait_for_text(main_hint)) << pane().dump();
  // Only the bet of the last good save is open: player 1's, none of player 2's.
  step(item(8), "Enter or Esc returns to game");
  EXPECT_TRUE(pane().wait_for_text("Player 1: w(1)=$2")) << pane().dump();
  EXPECT_TRUE(pane().wait_for_text("Player 2:")) << pane().dump();
  EXPECT_FALSE(pane().wait_for_text("Player 2: w(4)", std::chrono::milliseconds(200)));
  step({"Enter"}, main_hint);
  quit();
}

// A regular file's text; empty for anything else, which reading could hang on.
std::string regular_text(const std::string& path) {
  struct stat kind {};
  return ::lstat(path.c_str(), &kind) == 0 && S_ISREG(kind.st_mode) ? file_text(path) : "";
}

// Files and paths that are not what the game keeps, each refused with a message before the
// terminal is touched: never a hang, a crash or a file destroyed.
TEST(KeptWordFiles, HostileFilesAndPathsAreRefusedWithAMessage) {
  struct hostile_case {
    const char* what;
    std::function<bool(const scratch_folder&)> make;  // false when it cannot be made here
    std::vector<std::string> arguments;
    int status;
    std::string said;
  };
  const auto save_of = [](const scratch_folder& f) {
    return f.file("state/hooves/saved-game.json");
  };
  const hostile_case cases[] = {
      {"a save nested fifty thousand brackets deep",
       [&](const scratch_folder& f) {
         f.write("state/hooves/saved-game.json",
                 R"({"format": "Hooves and Fortune saved game", "game": )" +
                     std::string(50'000, '[') + std::string(50'000, ']') + "}");
         return true;
       },
       {"--continue"},
       1,
       "the file is nested far deeper than a saved game"},
      {"a FIFO as the save",
       [&](const scratch_folder& f) { return ::mkfifo(save_of(f).c_str(), 0600) == 0; },
       {"--continue"},
       1,
       "it is not a regular file"},
      {"a link to the terminal as the save",
       [&](const scratch_folder& f) { return ::symlink("/dev/tty", save_of(f).c_str()) == 0; },
       {"--continue"},
       1,
       "it is a symbolic link"},
      {"a device as the save",
       [&](const scratch_folder& f) {
         return ::mknod(save_of(f).c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
       },
       {"--continue"},
       1,
       "it is not a regular file"},
      {"a folder as the save",
       [&](const scratch_folder& f) { return ::mkdir(save_of(f).c_str(), 0700) == 0; },
       {"--continue"},
       1,
       "it is not a regular file"},
      {"--log naming the save",
       [](const scratch_folder&) { return true; },
       {"--log", "@state/hooves/saved-game.json"},
       2,
       "is a file of the saved game"},
      {"--log naming the earlier game's save",
       [](const scratch_folder&) { return true; },
       {"--log", "@state/hooves/../hooves/saved-game.previous.json"},
       2,
       "is a file of the saved game"},
      {"--log through a link to the save",
       [&](const scratch_folder& f) {
         f.write("state/hooves/saved-game.json", "a game");
         return ::symlink(save_of(f).c_str(), f.file("races.jsonl").c_str()) == 0;
       },
       {"--log", "@races.jsonl"},
       2,
       "is a file of the saved game"},
      {"--log to /dev/full",
       [](const scratch_folder&) { return true; },
       {"--log", "/dev/full"},
       1,
       "it is not a regular file"},
      {"--log to a FIFO without a reader",
       [](const scratch_folder& f) { return ::mkfifo(f.file("fifo").c_str(), 0600) == 0; },
       {"--log", "@fifo"},
       1,
       "No such device or address"},
      {"--log to a pipe",
       [](const scratch_folder&) { return true; },
       {"--log", "/dev/stdout"},
       1,
       "it is not a regular file"},
  };
  for (const hostile_case& c : cases) {
    SCOPED_TRACE(c.what);
    const scratch_folder folder;
    ::mkdir(folder.file("state").c_str(), 0700);
    ::mkdir(folder.file("state/hooves").c_str(), 0700);
    if (!c.make(folder)) {
      std::cout << "not tried here: " << c.what << ": " << std::strerror(errno) << '\n';
      continue;
    }
    std::vector<std::string> command{game_program()};
    for (const std::string& argument : c.arguments)
      command.push_back(argument.starts_with("@") ? folder.file(argument.substr(1)) : argument);
    std::vector<std::string> environment = clean_environment();
    environment.push_back("XDG_STATE_HOME=" + folder.file("state"));
    const std::string before = regular_text(save_of(folder));
    const program_result run =
        run_program(command, environment, "/dev/null", std::chrono::seconds(10));
    EXPECT_TRUE(run.exited) << "signal " << run.signal;
    EXPECT_EQ(run.exit_status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    EXPECT_EQ(regular_text(save_of(folder)), before);
  }
}

}  // namespace
}  // namespace hooves::terminal_testing

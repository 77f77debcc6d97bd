// What a careless or hostile terminal can throw at the front end: bursts of random bytes, key
// sequences cut in pieces, sizes from 1x1 to 300x100, resizes in the middle of a race. The
// key echo stand-in must come out of each still drawing and still reading keys.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "program_pane.h"
#include "terminal/key_translation.h"

namespace hooves::terminal_testing {
namespace {

constexpr const char* top_frame = "┌────────────── Key Echo ──────────────┐";
constexpr const char* bottom_frame = "└──────────────────────────────────────┘";

class TerminalFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tmux_pane::available()) GTEST_SKIP() << "tmux is not installed";
    echo_.emplace(echo_program(), program_pane::options{});
    ASSERT_TRUE(pane().wait_for_text("keys: none yet")) << pane().dump();
  }

  tmux_pane& pane() { return echo_->pane(); }
  program_pane& echo() { return *echo_; }

  // The echo is drawn whole at the centre of a pane of this size, and answers keys.
  void expect_intact(int columns, int rows) {
    const int top = (rows - 16) / 2;
    const int left = (columns - 40) / 2;
    ASSERT_TRUE(eventually([&] {
      const pane_grid grid = pane().cells();
      return row_text(grid, top, left, 40) == top_frame &&
             row_text(grid, top + 15, left, 40) == bottom_frame &&
             row_text(grid, top + 4, left + 1, 8) == "☺►▲▼█░═é";
    })) << pane().dump();
    pane().keys({"F12"});
    ASSERT_TRUE(pane().wait_for_text(" = 0 134.")) << pane().dump();
    pane().keys({"a"});
    ASSERT_TRUE(pane().wait_for_text(" = 97.")) << pane().dump();
    EXPECT_FALSE(echo().folder().exists("status")) << "the echo has ended";
  }

 private:
  std::optional<program_pane> echo_;
};

TEST_F(TerminalFaults, ABurstOfRandomBytes) {
  // Everything but the keys that interrupt, suspend or quit, flow control (which would hold
  // the output back until the next Ctrl-Q), and the echo's races and platform error, which
  // have tests of their own.
  const std::string left_out = {'\x03', '\x1a', '\x1c', '\x11', '\x13', 'q', 'r', 'l', 'x'};
  std::mt19937 random(20240601);
  std::vector<std::string> writes;
  for (int write = 0; write < 40; ++write) {
    std::string bytes;
    while (bytes.size() < 50) {
      const char c = static_cast<char>(random() & 0xFF);
      if (left_out.find(c) == std::string::npos) bytes.push_back(c);
    }
    writes.push_back(bytes);
  }
  pane().byte_writes(writes);
  expect_intact(80, 24);
}

TEST_F(TerminalFaults, EveryKeySequenceCutAtEveryPoint) {
  std::vector<std::string> writes;
  std::size_t sequences = 0;
  for (const terminal::key_sequence& sequence : terminal::common_key_sequences()) {
    for (std::size_t cut = 1; cut < sequence.bytes.size(); ++cut) {
      writes.push_back(sequence.bytes.substr(0, cut));
      writes.push_back(sequence.bytes.substr(cut));
      ++sequences;
    }
  }
  // In lots, to keep each tmux command line short.
  for (std::size_t first = 0; first < writes.size(); first += 200) {
    const auto end = writes.begin() + static_cast<long>(std::min(first + 200, writes.size()));
    pane().byte_writes(std::vector<std::string>(writes.begin() + static_cast<long>(first), end));
  }
  expect_intact(80, 24);
  // Each cut sequence gives at least one key, whole or in pieces.
  const std::string shown = pane().dump();
  const std::size_t mark = shown.find("keys: #");
  ASSERT_NE(mark, std::string::npos) << shown;
  EXPECT_GE(std::stoul(shown.substr(mark + 7)), sequences) << shown;
}

TEST_F(TerminalFaults, SizesFromOneCellToHuge) {
  struct size_case {
    int columns;
    int rows;
    const char* shown;  // text that must appear; one cell has room for none
  };
  const size_case cases[] = {{1, 1, nullptr},
                             {39, 15, "this one is 39x15"},
                             {40, 15, "this one is 40x15"},
                             {39, 16, "this one is 39x16"},
                             {40, 16, "Key Echo"},
                             {300, 100, "Key Echo"}};
  for (const size_case& c : cases) {
    pane().resize(c.columns, c.rows);
    if (c.shown == nullptr) continue;
    EXPECT_TRUE(pane().wait_for_text(c.shown)) << c.columns << "x" << c.rows << "\n"
                                               << pane().dump();
  }
  expect_intact(300, 100);
  pane().resize(40, 16);
  expect_intact(40, 16);
}

TEST_F(TerminalFaults, AHundredResizesInARow) {
  std::mt19937 random(7);
  for (int i = 0; i < 100; ++i) {
    pane().resize(1 + static_cast<int>(random() % 200), 1 + static_cast<int>(random() % 60));
  }
  pane().resize(80, 24);
  expect_intact(80, 24);
}

TEST_F(TerminalFaults, ResizesDuringARace) {
  pane().keys({"r"});
  ASSERT_TRUE(pane().wait_for_text("race: step")) << pane().dump();
  pane().resize(30, 10);
  ASSERT_TRUE(pane().wait_for_text("40x16")) << pane().dump();
  pane().resize(100, 30);
  pane().resize(80, 24);
  ASSERT_TRUE(pane().wait_for_text("race: done")) << pane().dump();
  expect_intact(80, 24);
}

TEST_F(TerminalFaults, TheRaceIsShownStepByStep) {
  pane().keys({"r"});
  // Some step in the middle is on the screen long enough to be seen.
  EXPECT_TRUE(pane().wait_until([](const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      const std::size_t at = line.find("race: step ");
      if (at != std::string::npos) {
        const int step = std::stoi(line.substr(at + 11));
        return step > 1 && step < 150;
      }
    }
    return false;
  })) << pane().dump();
  EXPECT_TRUE(pane().wait_for_text("race: done")) << pane().dump();
}

TEST_F(TerminalFaults, APlatformErrorIsReportedOnTheRestoredTerminal) {
  pane().keys({"x"});
  const std::optional<int> status = echo().wait_for_exit();
  ASSERT_TRUE(status.has_value()) << pane().dump();
  EXPECT_EQ(*status, 70);
  EXPECT_TRUE(pane().wait_for_text("key echo: cannot open window 0")) << pane().dump();
  EXPECT_EQ(echo().modes_after(), echo().modes_before());
  EXPECT_EQ(pane().format("#{alternate_on}"), "0");
  EXPECT_EQ(pane().format("#{cursor_flag}"), "1");
}

TEST_F(TerminalFaults, EachBellTheGameAsksForRings) {
  const std::string bells = echo().folder().file("bells");
  pane().count_bells(bells);
  pane().keys({"b"});
  ASSERT_TRUE(pane().wait_for_text("keys: #1 = 98.")) << pane().dump();
  pane().keys({"b"});
  ASSERT_TRUE(pane().wait_for_text("keys: #2 = 98.")) << pane().dump();
  EXPECT_TRUE(eventually([&] { return echo().folder().read("bells") == "\n\n"; }))
      << "bells: " << echo().folder().read("bells").size();
}

}  // namespace
}  // namespace hooves::terminal_testing

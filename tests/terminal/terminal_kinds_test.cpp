// The same screen and the same keys on every common kind of terminal: the colours as the
// terminal can show them, the glyphs, and every key arriving as the same PC codes. The key
// echo stand-in shows the codes it reads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_pane.h"
#include "screen/terminal/colours.h"

namespace hooves::terminal_testing {
namespace {

using terminal::colour_mode;

// The echo's window is centred in the 80x24 pane; its writable area starts one cell in.
constexpr int area_top = 4 + 1;
constexpr int area_left = 20 + 1;
constexpr std::uint8_t samples[] = {0x07, 0x0F, 0x70, 0x1E, 0x4F, 0x8A, 0x08, 0x77};

struct terminal_kind {
  const char* term;
  bool no_color;
  colour_mode colours;
};

void PrintTo(const terminal_kind& kind, std::ostream* out) {
  *out << "TERM=" << kind.term << (kind.no_color ? " NO_COLOR=1" : "");
}

std::string kind_name(const ::testing::TestParamInfo<terminal_kind>& info) {
  std::string name = info.param.term;
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return info.param.no_color ? name + "_NO_COLOR" : name;
}

// What tmux reports for a PC attribute drawn in a mode.
pane_cell expected_cell(std::uint8_t attribute, colour_mode mode) {
  const int foreground = attribute & 15;
  const int background = (attribute >> 4) & 7;
  pane_cell cell;
  cell.blink = (attribute & 0x80) != 0;
  switch (mode) {
    case colour_mode::sixteen:
      cell.foreground = terminal::curses_colour(foreground);
      cell.background = terminal::curses_colour(background);
      break;
    case colour_mode::eight:
      cell.foreground =
          terminal::curses_colour(foreground == 7 && background == 7 ? 0 : foreground & 7);
      cell.background = terminal::curses_colour(background);
      cell.bold = foreground >= 8;
      break;
    case colour_mode::none:
      cell.reverse = background != 0;
      cell.bold = foreground >= 8;
      break;
  }
  return cell;
}

std::string describe(const pane_cell& cell) {
  return "fg " + std::to_string(cell.foreground) + " bg " + std::to_string(cell.background) +
         (cell.bold ? " bold" : "") + (cell.reverse ? " reverse" : "") +
         (cell.blink ? " blink" : "");
}

class TerminalKinds : public ::testing::TestWithParam<terminal_kind> {
 protected:
  void SetUp() override {
    if (!tmux_pane::available()) GTEST_SKIP() << "tmux is not installed";
    const program_result described = run_program({"infocmp", GetParam().term}, clean_environment());
    if (!described.exited || described.exit_status != 0) {
      GTEST_SKIP() << "no terminfo entry for " << GetParam().term;
    }
    std::vector<std::string> environment{std::string("TERM=") + GetParam().term};
    if (GetParam().no_color) environment.push_back("NO_COLOR=1");
    echo_.emplace(echo_program(), program_pane::options{.environment = environment});
    ASSERT_TRUE(pane().wait_for_text("keys: none yet")) << pane().dump();
  }

  tmux_pane& pane() { return echo_->pane(); }

  // Sends one key and waits for the echo of its codes.
  bool echoes(const std::vector<std::string>& key_names, const std::string& raw,
              const std::string& codes) {
    ++keys_sent_;
    if (raw.empty()) {
      pane().keys(key_names);
    } else {
      pane().bytes(raw);
    }
    return pane().wait_for_text("keys: #" + std::to_string(keys_sent_) + " = " + codes + ".",
                                std::chrono::seconds(5));
  }

 private:
  std::optional<program_pane> echo_;
  int keys_sent_ = 0;
};

TEST_P(TerminalKinds, AttributesShowAsTheTerminalCan) {
  const pane_grid grid = pane().cells();
  for (std::size_t i = 0; i < std::size(samples); ++i) {
    const int column = area_left + static_cast<int>(2 * i);
    EXPECT_EQ(row_text(grid, area_top + 5, column, 2), "Ab");
    EXPECT_EQ(describe(grid[area_top + 5][column]),
              describe(expected_cell(samples[i], GetParam().colours)))
        << "attribute " << static_cast<int>(samples[i]);
  }
}

TEST_P(TerminalKinds, FramesAndGlyphsAreDrawn) {
  const pane_grid grid = pane().cells();
  EXPECT_EQ(row_text(grid, area_top - 1, area_left - 1, 40),
            "┌────────────── Key Echo ──────────────┐");
  EXPECT_EQ(row_text(grid, area_top + 3, area_left, 8), "☺►▲▼█░═é");
  EXPECT_EQ(row_text(grid, area_top + 14, area_left - 1, 40),
            "└──────────────────────────────────────┘");
}

TEST_P(TerminalKinds, KeysArriveAsPcCodes) {
  struct key_case {
    std::vector<std::string> names;
    std::string raw;  // sent as bytes when the key has no tmux name
    std::string codes;
  };
  const key_case cases[] = {
      {{"Up"}, "", "0 72"},       {{"Down"}, "", "0 80"},
      {{"Left"}, "", "0 75"},     {{"Right"}, "", "0 77"},
      {{"Home"}, "", "0 71"},     {{"End"}, "", "0 79"},
      {{"PPage"}, "", "0 73"},    {{"NPage"}, "", "0 81"},
      {{"IC"}, "", "0 82"},       {{"DC"}, "", "0 83"},
      {{"F1"}, "", "0 59"},       {{"F4"}, "", "0 62"},
      {{"F5"}, "", "0 63"},       {{"F10"}, "", "0 68"},
      {{"F11"}, "", "0 133"},     {{"F12"}, "", "0 134"},
      {{"BTab"}, "", "0 15"},     {{"C-Up"}, "", "0 141"},
      {{"C-Down"}, "", "0 145"},  {{"C-Left"}, "", "0 115"},
      {{"C-Right"}, "", "0 116"}, {{"C-End"}, "", "0 117"},
      {{"C-Home"}, "", "0 119"},  {{"C-PPage"}, "", "0 132"},
      {{"C-NPage"}, "", "0 118"}, {{"S-F1"}, "", "0 84"},
      {{"C-F1"}, "", "0 94"},     {{"M-F1"}, "", "0 104"},
      {{"M-F10"}, "", "0 113"},   {{"S-Left"}, "", "0 75"},
      {{"M-Up"}, "", "0 152"},    {{"BSpace"}, "", "8"},
      {{}, "\x08", "127"},        {{"Enter"}, "", "13"},
      {{"Escape"}, "", "27"},     {{"Tab"}, "", "9"},
      {{"a"}, "", "97"},          {{"Space"}, "", "32"},
      {{"C-a"}, "", "1"},         {{}, std::string(1, '\0'), "0 3"},
      {{}, "\xc3\xa9", "130"},    {{}, "\xe2\x98\xba", "1"},
  };
  for (const key_case& c : cases) {
    const std::string name = c.names.empty() ? "bytes for " + c.codes : c.names.front();
    ASSERT_TRUE(echoes(c.names, c.raw, c.codes)) << name << "\n" << pane().dump();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Common, TerminalKinds,
    ::testing::Values(terminal_kind{"xterm-256color", false, colour_mode::sixteen},
                      terminal_kind{"tmux-256color", false, colour_mode::sixteen},
                      terminal_kind{"xterm", false, colour_mode::eight},
                      terminal_kind{"screen", false, colour_mode::eight},
                      terminal_kind{"linux", false, colour_mode::eight},
                      terminal_kind{"vt100", false, colour_mode::none},
                      terminal_kind{"xterm-256color", true, colour_mode::none}),
    kind_name);

}  // namespace
}  // namespace hooves::terminal_testing

// The same screen and the same keys on every common kind of terminal: the colours as the
// terminal can show them, the glyphs, and every key arriving as the same PC codes. The key
// echo stand-in shows the codes it reads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc_keys.h"
#include "program_pane.h"
#include "terminal/colours.h"

namespace hooves::terminal_testing {
namespace {

using terminal::colour_mode;
using namespace platform::pc_keys;

// The echo's window is centred in the 80x24 pane; its writable area starts one cell in.
constexpr int area_top = 4 + 1;
// The border runs 40 columns from column 20 and from row 4 to row 19, which leaves 20 free columns
// on either side of it and 4 free rows above and below.
constexpr int area_left = 20 + 1;
// The order has to match the echo's row of "Ab" pairs, since sample i is looked up at column 21 +
// 2 * i. 0x77 reaches the special case where both colours are 7.
constexpr std::uint8_t samples[] = {0x07, 0x0F, 0x70, 0x1E, 0x4F, 0x8A, 0x08, 0x77};

struct terminal_kind {
  const char* term;
  bool no_color;
  colour_mode colours;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// terminal_kind.
void PrintTo(const terminal_kind& kind, std::ostream* out) {
  *out << "TERM=" << kind.term << (kind.no_color ? " NO_COLOR=1" : "");
}

// GoogleTest rejects a dash or a duplicate in a test name. xterm-256color is listed twice, so the
// suffix keeps xterm_256color and xterm_256color_NO_COLOR apart.
std::string kind_name(const ::testing::TestParamInfo<terminal_kind>& info) {
  std::string name = info.param.term;
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return info.param.no_color ? name + "_NO_COLOR" : name;
}

// What tmux reports for a PC attribute drawn in a mode.
pane_cell expected_cell(std::uint8_t attribute, colour_mode mode) {
  // Bits 0-3 are the foreground, 4-6 the background and 7 the blink: 0x8A gives foreground 10,
  // background 0 and blink.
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
      // The low three bits pick the colour and bold stands for the bright half, so 0x1E becomes
      // colour 6 with bold. Foreground 7 on background 7 (0x77) is expected with foreground 0;
      // 0x7F would keep 7, as its foreground is 15 and bold sets it apart.
      cell.foreground =
          terminal::curses_colour(foreground == 7 && background == 7 ? 0 : foreground & 7);
      cell.background = terminal::curses_colour(background);
      cell.bold = foreground >= 8;
      break;
    case colour_mode::none:
      // Without colours any background but 0 turns into reverse, so 0x70 and 0x1E both reverse;
      // the colour fields stay as pane_cell sets them.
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
    // A skip in SetUp returns at once and keeps the test body from running, so echo_ stays empty
    // then and pane() must not be called.
    if (!tmux_pane::available()) GTEST_SKIP() << "tmux is not installed";
    const program_result described = run_program({"infocmp", GetParam().term}, clean_environment());
    if (!described.exited || described.exit_status != 0) {
      GTEST_SKIP() << "no terminfo entry for " << GetParam().term;
    }
    std::vector<std::string> environment{std::string("TERM=") + GetParam().term};
    if (GetParam().no_color) environment.emplace_back("NO_COLOR=1");
    echo_.emplace(echo_program(), program_pane::options{.environment = environment});
    // The test bodies read cells or send keys straight away, so the echo must have drawn its first
    // screen before SetUp returns.
    ASSERT_TRUE(pane().wait_for_text("keys: none yet")) << pane().dump();
  }

  tmux_pane& pane() { return echo_->pane(); }

  // Sends one key and waits for the echo of its codes.
  bool echoes(const std::vector<std::string>& key_names, const std::string& raw,
              const std::string& codes) {
    // The count goes up before the wait because the first stroke is #1. The number tells a new
    // stroke from the one already on the screen, and the closing dot keeps code 1 from matching
    // the start of 13.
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

// The codes of a key stroke as the echo shows them.
std::string ordinary(std::uint8_t code) {
  return std::to_string(code);
}
std::string extended(std::uint8_t scan_code) {
  return ordinary(extended_prefix) + " " + ordinary(scan_code);
}

TEST_P(TerminalKinds, KeysArriveAsPcCodes) {
  struct key_case {
    std::vector<std::string> names;
    std::string raw;  // sent as bytes when the key has no tmux name
    std::string codes;
  };
  // S-Left expects the codes of plain Left, while S-F1 has a code of its own. The NUL is built
  // with a length of 1, since the literal "\0" would make an empty string and echoes would send
  // the empty name list instead. The UTF-8 bytes at the end are é and ☺, expected as the single
  // codes 130 and 1.
  const key_case cases[] = {
      {{"Up"}, "", extended(scan::up)},
      {{"Down"}, "", extended(scan::down)},
      {{"Left"}, "", extended(scan::left)},
      {{"Right"}, "", extended(scan::right)},
      {{"Home"}, "", extended(scan::home)},
      {{"End"}, "", extended(scan::end)},
      {{"PPage"}, "", extended(scan::page_up)},
      {{"NPage"}, "", extended(scan::page_down)},
      {{"IC"}, "", extended(scan::insert)},
      {{"DC"}, "", extended(scan::del)},
      {{"F1"}, "", extended(scan::f1)},
      {{"F4"}, "", extended(function_key(4))},
      {{"F5"}, "", extended(function_key(5))},
      {{"F10"}, "", extended(scan::f10)},
      {{"F11"}, "", extended(scan::f11)},
      {{"F12"}, "", extended(scan::f12)},
      {{"BTab"}, "", extended(scan::shift_tab)},
      {{"C-Up"}, "", extended(scan::ctrl_up)},
      {{"C-Down"}, "", extended(scan::ctrl_down)},
      {{"C-Left"}, "", extended(scan::ctrl_left)},
      {{"C-Right"}, "", extended(scan::ctrl_right)},
      {{"C-End"}, "", extended(scan::ctrl_end)},
      {{"C-Home"}, "", extended(scan::ctrl_home)},
      {{"C-PPage"}, "", extended(scan::ctrl_page_up)},
      {{"C-NPage"}, "", extended(scan::ctrl_page_down)},
      {{"S-F1"}, "", extended(scan::shift_f1)},
      {{"C-F1"}, "", extended(scan::ctrl_f1)},
      {{"M-F1"}, "", extended(scan::alt_f1)},
      {{"M-F10"}, "", extended(scan::alt_f10)},
      {{"S-Left"}, "", extended(scan::left)},
      {{"M-Up"}, "", extended(scan::alt_up)},
      {{"BSpace"}, "", ordinary(backspace)},
      {{}, "\x08", ordinary(ctrl_backspace)},
      {{"Enter"}, "", ordinary(enter)},
      {{"Escape"}, "", ordinary(escape)},
      {{"Tab"}, "", ordinary(tab)},
      {{"a"}, "", ordinary('a')},
      {{"Space"}, "", ordinary(' ')},
      {{"C-a"}, "", ordinary(ctrl('A'))},
      {{}, std::string(1, '\0'), extended(scan::ctrl_two)},
      {{}, "\xc3\xa9", ordinary(130)},
      {{}, "\xe2\x98\xba", ordinary(1)},
  };
  for (const key_case& c : cases) {
    const std::string name = c.names.empty() ? "bytes for " + c.codes : c.names.front();
    // A lost or split key would leave keys_sent_ out of step with the echo's numbers, so the loop
    // stops at the first failure instead of waiting five seconds for each later key.
    ASSERT_TRUE(echoes(c.names, c.raw, c.codes)) << name << "\n" << pane().dump();
  }
}

// NO_COLOR moves xterm-256color from sixteen colours to none, the same expectation as for vt100.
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

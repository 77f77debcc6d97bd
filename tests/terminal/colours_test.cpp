/*
 * Checks how a terminal's abilities select a colour mode, and how PC attribute bytes become curses
 * pairs and styles in that mode. The style tests send tables of attributes through check, which
 * gets a style from style_for and resolves its pair number against colour_pairs. They thus compare
 * the colours shown, and the pairs can be renumbered without touching the tables.
 */
#include "terminal/colours.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace hooves::terminal {
namespace {

TEST(Colours, ModeFollowsWhatTheTerminalOffers) {
  struct mode_case {
    const char* name;
    int colours;
    int pairs;
    bool no_color;
    colour_mode expected;
  };
  // Sixteen foregrounds on eight backgrounds need 128 pairs, so 64 pairs drop a sixteen-colour
  // terminal to eight colours. Eight on eight need 64, so 32 leave no colour at all. NO_COLOR
  // overrides even a terminal that has plenty.
  const mode_case cases[] = {
      {"xterm-256color", 256, 65536, false, colour_mode::sixteen},
      {"sixteen colours", 16, 256, false, colour_mode::sixteen},
      {"sixteen colours, too few pairs", 16, 64, false, colour_mode::eight},
      {"xterm, linux, screen", 8, 64, false, colour_mode::eight},
      {"eight colours, too few pairs", 8, 32, false, colour_mode::none},
      {"vt100", -1, -1, false, colour_mode::none},
      {"NO_COLOR", 256, 65536, true, colour_mode::none},
  };
  for (const mode_case& c : cases) {
    EXPECT_EQ(choose_colour_mode(c.colours, c.pairs, c.no_color), c.expected) << c.name;
  }
}

TEST(Colours, PcColoursMapOntoCursesColours) {
  // PC: black, blue, green, cyan, red, magenta, brown, grey; curses: black, red, green,
  // yellow, blue, magenta, cyan, white.
  const short expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  // The two orders differ by swapping the bits for blue and red, while green and brightness stay:
  // PC 1 (blue) becomes 4, 3 (cyan) becomes 6, and 9 (bright blue) becomes 12.
  for (int pc = 0; pc < 16; ++pc) {
    EXPECT_EQ(curses_colour(pc), expected[pc]) << "PC colour " << pc;
  }
}

struct style_case {
  const char* name;
  // The low four bits are the foreground, the next three the background and the top bit blink:
  // 0x1E is foreground 14 on background 1, which curses numbers 11 on 4.
  std::uint8_t attribute;
  colour_pair colours;  // what the style's pair shows
  bool bold;
  bool reverse;
  bool blink;
};

colour_pair shown_by(const cell_style& style, colour_mode mode) {
  const auto pairs = colour_pairs(mode);
  // Pair numbers start at 1, so pair n is entry n - 1. Pair 0 and numbers past the end give {-1,
  // -1}, which is also the result without colours, where the list is empty.
  if (style.pair <= 0 || static_cast<std::size_t>(style.pair) > pairs.size()) return {-1, -1};
  return pairs[static_cast<std::size_t>(style.pair - 1)];
}

// The reference to an array of exactly eight makes a table of another length fail to compile.
void check(const style_case (&cases)[8], colour_mode mode) {
  for (const style_case& c : cases) {
    const cell_style style = style_for(c.attribute, mode);
    EXPECT_EQ(shown_by(style, mode), c.colours) << c.name;
    EXPECT_EQ(style.bold, c.bold) << c.name;
    EXPECT_EQ(style.reverse, c.reverse) << c.name;
    EXPECT_EQ(style.blink, c.blink) << c.name;
  }
}

TEST(Colours, SixteenColoursShowThePcColoursAsTheyAre) {
  // Bright colours have numbers of their own here, 8 to 15, so bold stays off.
  const style_case cases[] = {
      {"grey on black", 0x07, {7, 0}, false, false, false},
      {"bright white on black", 0x0F, {15, 0}, false, false, false},
      {"highlight bar", 0x70, {0, 7}, false, false, false},
      {"yellow on blue", 0x1E, {11, 4}, false, false, false},
      {"bright white on red", 0x4F, {15, 1}, false, false, false},
      {"blinking bright green", 0x8A, {10, 0}, false, false, true},
      {"dark grey", 0x08, {8, 0}, false, false, false},
      {"grey on grey", 0x77, {7, 7}, false, false, false},
  };
  check(cases, colour_mode::sixteen);
}

TEST(Colours, EightColoursTurnBrightForegroundsBold) {
  // A bright foreground loses 8 and gains bold: yellow, 11 in curses, becomes 3 in bold. Grey on
  // grey borrows black on grey, because 64 combinations have to fit into 63 pairs.
  const style_case cases[] = {
      {"grey on black", 0x07, {7, 0}, false, false, false},
      {"bright white on black", 0x0F, {7, 0}, true, false, false},
      {"highlight bar", 0x70, {0, 7}, false, false, false},
      {"yellow on blue", 0x1E, {3, 4}, true, false, false},
      {"bright white on red", 0x4F, {7, 1}, true, false, false},
      {"blinking bright green", 0x8A, {2, 0}, true, false, true},
      {"dark grey", 0x08, {0, 0}, true, false, false},
      {"grey on grey, the pair left out", 0x77, {0, 7}, false, false, false},
  };
  check(cases, colour_mode::eight);
}

TEST(Colours, WithoutColoursTheHighlightIsReverseVideo) {
  // Any background other than black turns into reverse video, and brightness still into bold, so
  // yellow on blue gets both.
  const style_case cases[] = {
      {"grey on black", 0x07, {-1, -1}, false, false, false},
      {"bright white on black", 0x0F, {-1, -1}, true, false, false},
      {"highlight bar", 0x70, {-1, -1}, false, true, false},
      {"yellow on blue", 0x1E, {-1, -1}, true, true, false},
      {"bright white on red", 0x4F, {-1, -1}, true, true, false},
      {"blinking bright green", 0x8A, {-1, -1}, true, false, true},
      {"dark grey", 0x08, {-1, -1}, true, false, false},
      {"grey on grey", 0x77, {-1, -1}, false, true, false},
  };
  check(cases, colour_mode::none);
}

TEST(Colours, PairsFitWhatTheModeNeeds) {
  EXPECT_EQ(colour_pairs(colour_mode::sixteen).size(), 128u);
  // Eight-colour terminals have 64 pairs, and pair 0 is not ours to set.
  EXPECT_EQ(colour_pairs(colour_mode::eight).size(), 63u);
  EXPECT_TRUE(colour_pairs(colour_mode::none).empty());
  for (colour_mode mode : {colour_mode::sixteen, colour_mode::eight}) {
    const auto pairs = colour_pairs(mode);
    std::set<std::pair<short, short>> distinct;
    for (const colour_pair& p : pairs)
      distinct.insert({p.foreground, p.background});
    EXPECT_EQ(distinct.size(), pairs.size()) << "a pair is set up twice";
    // All 256 attribute bytes are tried, since an attribute without a pair would fall to pair 0,
    // whose colours the program does not set.
    for (int attribute = 0; attribute < 256; ++attribute) {
      const cell_style style = style_for(static_cast<std::uint8_t>(attribute), mode);
      EXPECT_GE(style.pair, 1) << attribute;
      EXPECT_LE(style.pair, static_cast<short>(pairs.size())) << attribute;
    }
  }
}

}  // namespace
}  // namespace hooves::terminal

/*
 * Checks the menus that list the odds of single horses and of quinella pairs: what they show,
 * which line they give back and what they leave behind. The tests script the keys before calling
 * pick_horse or pick_quinella. If none is left the call throws platform::input_closed, which
 * open_menu uses to look at a menu that is still waiting. A choice is the number of a line,
 * counted from 1, with 0 for Esc; a result without a value means that there was nothing to list.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "betting/picks.h"
#include "platform/pc_keys.h"
#include "platform/platform_error.h"
#include "support/fixtures.h"
#include "support/headless_game.h"

namespace hooves::betting {
namespace {

using records::odds_kind;
using namespace platform::pc_keys;

// Each test gets a new game with the screen laid out and the example field in place, which
// supplies the odds the menus list.
struct Picks : ::testing::Test {
  testing::headless_game h;
  void SetUp() override {
    testing::lay_out_screen(h.g);
    testing::place_example_field(h.g);
  }
  // The upper rows of the screen while a pick waits for its first key.
  // No kind opens the quinella pick.
  std::vector<std::string> open_menu(std::optional<odds_kind> kind, int rows) {
    const auto shown = [&] { return kind ? pick_horse(h.g, *kind) : pick_quinella(h.g); };
    // This relies on h having no scripted keys: the pick throws at its first read, and its menu
    // stays on the screen to be copied.
    EXPECT_THROW(shown(), platform::input_closed);
    const auto lines = platform::screen_lines(h.screen());
    return {lines.begin(), lines.begin() + rows};
  }
  std::size_t open_menus() { return h.records().all<records::menu_window>().size(); }
};

// The menu covers only part of the panel behind it, so the expected rows also hold the panel's
// remains: "une ────┐" is the end of its title and corner.
TEST_F(Picks, TheWinMenuListsTheOddsOfEveryPostInPostOrder) {
  EXPECT_EQ(open_menu(odds_kind::win, 8), (std::vector<std::string>{
                                              "┌────────┐┌─────── Win ───────┐une ────┐",
                                              "│        ││5:1 #1 Lover's Lane│        │",
                                              "│        ││4:1 #2 Too Cool    │        │",
                                              "│        ││1:1 #3 Jitter Bug  │        │",
                                              "│        ││3:1 #4 For You Too │        │",
                                              "│        ││3:1 #5 Hippie Chick│        │",
                                              "│        │└───────────────────┘        │",
                                              "│        │└────────────────────────────┘",
                                          }));
  // 112 is 0x70, the reverse of the normal attribute 7. Column 10 holds the menu's frame and
  // column 11 its first inner cell.
  EXPECT_EQ(platform::row_attributes(h.screen(), 1)[11], 112);  // the first line is highlighted
  EXPECT_EQ(platform::row_attributes(h.screen(), 0)[10], 7);
}

// Post 3 has the shortest win odds, 1:1, and its show line is blank. The line still counts when
// moving: two steps down and Enter give 3, so line numbers and posts stay in step.
TEST_F(Picks, TheFavouritesShowLineIsEmptyAndStillItsPost) {
  EXPECT_EQ(open_menu(odds_kind::show, 7)[3], "│        ││                   │        │");
  // The pick in h was broken off by an exception in mid-menu, so the choice is made in a new game.
  testing::headless_game again;
  testing::lay_out_screen(again.g);
  testing::place_example_field(again.g);
  again.keys().press_extended(scan::down).press_extended(scan::down).press(enter);
  EXPECT_EQ(pick_horse(again.g, odds_kind::show), 3);
}

// Five posts make ten pairs, listed with the lower post first, from 12 to 45. Thirteen rows take
// in the ten lines, the two frame rows and one row below the menu.
TEST_F(Picks, TheQuinellaMenuListsAllTenPairsInOrder) {
  EXPECT_EQ(open_menu(std::nullopt, 13), (std::vector<std::string>{
                                             "┌────────┐┌─ Quinella ──┐d Fortune ────┐",
                                             "│        ││   12  12:1  │              │",
                                             "│        ││   13  4:1   │              │",
                                             "│        ││   14  8:1   │              │",
                                             "│        ││   15  8:1   │              │",
                                             "│        ││   23  3:1   │              │",
                                             "│        ││   24  6:1   │              │",
                                             "│        ││   25  6:1   │──────────────┘",
                                             "│        ││   34  2:1   │ck ───────────┐",
                                             "│        ││   35  2:1   │              │",
                                             "│        ││   45  4:1   │              │",
                                             "│        │└─────────────┘              │",
                                             "│        ││                            │",
                                         }));
}

// Runs each pick to its end in a new game and checks the choice, the keys used and the screen
// afterwards.
TEST_F(Picks, YieldTheChosenLineAndCloseTheirWindow) {
  struct pick_case {
    const char* name;
    std::optional<odds_kind> kind;  // none for the quinella pick
    std::vector<std::uint8_t> extended;
    std::uint8_t last;  // an ordinary key, or 0 when the last key is extended
    int choice;
  };
  // Left and Right confirm the highlighted line as Enter does: one step down and Right give 2, and
  // Left at once gives 1. Esc gives 0 even after a move. For the quinella the choice is the line
  // and not the pair, so four steps down give 5, although that line reads 23.
  const std::vector<pick_case> cases = {
      {"win, third line", odds_kind::win, {scan::down, scan::down}, enter, 3},
      {"place, Esc", odds_kind::place, {scan::down}, escape, 0},
      {"show, Right ends like Enter", odds_kind::show, {scan::down, scan::right}, 0, 2},
      {"quinella, fifth line",
       std::nullopt,
       {scan::down, scan::down, scan::down, scan::down},
       enter,
       5},
      {"quinella, Left on the first line", std::nullopt, {scan::left}, 0, 1},
      {"quinella, Esc", std::nullopt, {}, escape, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::headless_game fresh;
    testing::lay_out_screen(fresh.g);
    testing::place_example_field(fresh.g);
    // Taken before the menu opens; the comparison at the end shows that everything the menu
    // covered is back.
    const std::string before = fresh.text();
    for (const auto scan : c.extended)
      fresh.keys().press_extended(scan);
    if (c.last != 0) fresh.keys().press(c.last);
    const auto chosen = c.kind ? pick_horse(fresh.g, *c.kind) : pick_quinella(fresh.g);
    EXPECT_EQ(chosen, c.choice);
    // A pick that ended too early, or read only part of an extended key, would leave something
    // here.
    EXPECT_EQ(fresh.keys().left(), 0u);
    EXPECT_TRUE(fresh.records().all<records::menu_window>().empty());
    EXPECT_EQ(fresh.text(), before);
  }
}

// The three horse menus share one remembered line, while the quinella menu has its own. Three
// steps down choose 4 for win, and a bare Enter then gives 4 for place. The quinella pick still
// starts on its first line and gives 1.
TEST_F(Picks, TheHorseMenuIsSharedByWinPlaceAndShow) {
  h.keys()
      .press_extended(scan::down)
      .press_extended(scan::down)
      .press_extended(scan::down)
      .press(enter);
  EXPECT_EQ(pick_horse(h.g, odds_kind::win), 4);
  h.keys().press(enter);
  EXPECT_EQ(pick_horse(h.g, odds_kind::place), 4);
  h.keys().press(escape);
  EXPECT_EQ(pick_horse(h.g, odds_kind::show), 0);
  h.keys().press(enter);
  EXPECT_EQ(pick_quinella(h.g), 1);
  // Neither the Esc in the show menu nor the quinella pick has moved the shared line, so Enter
  // alone gives 4 again.
  h.keys().press(enter);
  EXPECT_EQ(pick_horse(h.g, odds_kind::show), 4);
}

TEST(PicksWithoutOdds, FailWithoutDrawingOrReading) {
  testing::headless_game h;
  testing::lay_out_screen(h.g);
  // The field is set by place_field here, not by place_example_field, and both picks then have
  // nothing to list.
  testing::place_field(h.g, {1, 2, 3, 4, 5}, {50, 61, 83, 72, 69}, {50, 61, 83, 72, 69});
  const std::string before = h.text();
  // This key is there to stay unread: a pick that waited for input would take it, and left() would
  // no longer be 1.
  h.keys().press(enter);
  EXPECT_FALSE(pick_horse(h.g, odds_kind::win).has_value());
  EXPECT_FALSE(pick_quinella(h.g).has_value());
  EXPECT_EQ(h.text(), before);
  EXPECT_EQ(h.keys().left(), 1u);
  EXPECT_TRUE(h.records().all<records::menu_window>().empty());
}

// The example field has its odds, so the refusal can come only from the kind.
TEST_F(Picks, AValueNamingNoKindHasNothingToList) {
  h.keys().press(enter);
  EXPECT_FALSE(pick_horse(h.g, static_cast<odds_kind>(7)).has_value());
  EXPECT_EQ(h.keys().left(), 1u);
}

}  // namespace
}  // namespace hooves::betting

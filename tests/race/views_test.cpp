/*
 * Draws the odds, paddock and history views on a headless game and compares blocks of the screen
 * with the expected picture. The fixture lays out the screen before a test places or draws the
 * field whose horses the views show. show_odds waits for a key, so its tests script one or expect
 * closed input; the other two views return without reading any.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/windows.h"
#include "platform/cp437.h"
#include "platform/pc_keys.h"
#include "platform/platform_error.h"
#include "race/field_draw.h"
#include "race/views.h"
#include "records/record_store.h"
#include "support/fixtures.h"
#include "support/headless_game.h"
#include "support/screen_text.h"

namespace hooves::race {
namespace {

using namespace platform::pc_keys;

using testing::area_text;

using records::history_kind;
using records::horse_history;

// Row 15 lies just below the odds window and is read apart, because its text outlasts the window.
std::string status_text(const platform::text_screen& s) {
  return area_text(s, 15, 0, 1, 40);
}

struct Views : ::testing::Test {
  testing::headless_game h;
  void SetUp() override { testing::lay_out_screen(h.g); }
};

// With no key scripted the view throws after drawing, which leaves the popup open to be read. In
// these numbers each quinella is the product of its horses' place odds: 12 is 4 times 3, 45 is 2
// times 2.
TEST_F(Views, TheOddsWindowOfTheWorkedField) {
  testing::place_example_field(h.g);
  EXPECT_THROW(show_odds(h.g), platform::input_closed);  // still waiting for its key
  EXPECT_EQ(area_text(h.screen(), 0, 0, 16, 40), R"(┌──────────── Betting Odds ────────────┐
│Horses:                               │
│ #1 Lover's Lane W=5:1 P=4:1 S=3:1    │
│ #2 Too Cool     W=4:1 P=3:1 S=2:1    │
│ #3 Jitter Bug   W=1:1 P=1:1 S=0:1    │
│ #4 For You Too  W=3:1 P=2:1 S=1:1    │
│ #5 Hippie Chick W=3:1 P=2:1 S=1:1    │
│                                      │
│Quinellas:                            │
│ 12=12:1 13=4:1 14=8:1 15=8:1         │
│ 23=3:1 24=6:1 25=6:1                 │
│ 34=2:1 35=2:1                        │
│ 45=4:1                               │
│                                      │
└──────────────────────────────────────┘
 Enter or Esc returns to game
)");
  EXPECT_EQ(h.screen().current_window(), windows::popup);
}

TEST_F(Views, AnyKeyStrokeClosesTheOddsWindow) {
  struct key_case {
    const char* name;
    std::vector<std::uint8_t> codes;
  };
  const key_case cases[] = {{"Enter", {enter}},
                            {"Esc", {escape}},
                            {"a letter", {'x'}},
                            {"an arrow, scan code and all", {extended_prefix, scan::up}}};
  testing::place_example_field(h.g);
  const std::string before = area_text(h.screen(), 0, 0, 15, 40);
  for (const key_case& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::uint8_t code : c.codes)
      h.keys().press(code);
    show_odds(h.g);
    // An arrow is one stroke but two codes; reading just the prefix would leave the scan code for
    // the next reader.
    EXPECT_EQ(h.keys().left(), 0u);
    EXPECT_FALSE(h.screen().is_open(windows::popup));
    EXPECT_EQ(area_text(h.screen(), 0, 0, 15, 40), before);
    EXPECT_EQ(status_text(h.screen()), " Enter or Esc returns to game\n");
  }
}

TEST_F(Views, ThePaddockShowsPublishedSpeedsWithTheirTrendMarks) {
  // The first list is the speed shown, the second decides the mark: 50 against 52 rises, 83
  // against 80 falls, 72 against 73 gets none.
  testing::place_field(h.g, {1, 2, 3, 4, 5}, {50, 61, 83, 72, 69}, {52, 61, 80, 73, 69});
  show_paddock(h.g);
  EXPECT_EQ(area_text(h.screen(), 8, 10, 7, 30), R"(┌───────── Paddock ──────────┐
│#1 Lover's Lane  Speed: 50▲ │
│#2 Too Cool      Speed: 61  │
│#3 Jitter Bug    Speed: 83▼ │
│#4 For You Too   Speed: 72  │
│#5 Hippie Chick  Speed: 69  │
└────────────────────────────┘
)");
  EXPECT_EQ(h.screen().current_window(), windows::track_panel);
}

TEST_F(Views, ThePaddockOfADrawnFieldUsesTheFieldsOrder) {
  // Ten numbers for five horses. Taken in pairs, the second ones match the marks below: 0.0 and
  // 0.2 fall, 0.5 and 0.7 leave none, 0.85 rises.
  h.random().then({0.95, 0.0, 0.0, 0.5, 0.45, 0.85, 0.35, 0.2, 0.4, 0.7});
  new_field(h.g);
  show_paddock(h.g);
  EXPECT_EQ(area_text(h.screen(), 9, 11, 5, 28), R"(#1 Black Velvet  Speed: 71▼
#2 Lover's Lane  Speed: 50
#3 Silver Spur   Speed: 87▲
#4 Lazy River    Speed: 54▼
#5 Java Jive     Speed: 86
)");
}

TEST_F(Views, HistoriesListEachHorsesCountsMostRecentlyChangedFirst) {
  testing::place_example_field(h.g);
  // Records go in at the front, so horse 1, given s, run, p, reads p, run, s. A count of 0 is
  // still listed, while horse 3, without records, gets a bare number.
  h.records().add_record_first(horse_history{2, history_kind::w, 1});
  h.records().add_record_first(horse_history{2, history_kind::run, 1});
  h.records().add_record_first(horse_history{1, history_kind::s, 2});
  h.records().add_record_first(horse_history{1, history_kind::run, 3});
  h.records().add_record_first(horse_history{1, history_kind::p, 1});
  h.records().add_record_first(horse_history{9, history_kind::run, 4});  // not in this field
  h.records().add_record_first(horse_history{4, history_kind::run, 0});
  h.records().add_record_first(horse_history{5, history_kind::run, 0});
  // Old text in the panel, which the view has to clear away.
  h.screen().select_window(windows::title_panel);
  h.screen().write_text("the bet grid was here");
  show_histories(h.g);
  EXPECT_EQ(area_text(h.screen(), 0, 10, 8, 30), R"(┌──── Hooves and Fortune ────┐
│ Horse Histories:           │
│#1 p=1 run=3 s=2            │
│#2 run=1 w=1                │
│#3                          │
│#4 run=0                    │
│#5 run=0                    │
└────────────────────────────┘
)");
}

}  // namespace
}  // namespace hooves::race

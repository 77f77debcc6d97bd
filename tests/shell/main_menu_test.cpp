/*
 * Drives the main menu of a headless game with scripted keys and checks the outcome, windows,
 * records and screen text. One main_menu call is one pass: it opens the menu at the remembered
 * item, takes keys until an item, help or the quit question is settled, and returns an outcome. If
 * the keys run out, it throws input_closed and leaves the screen as it waits, so a test queues
 * keys just up to the point it wants to inspect. The remembered choice counts from 0, while the
 * outcomes of the items count from 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/pc_keys.h"
#include "platform/platform_error.h"
#include "records/updates.h"
#include "shell/main_menu.h"
#include "shell_screen.h"

namespace hooves::shell {
namespace {

using platform::input_closed;
using testing::between_races;
using testing::cells_text;
using testing::fixed_windows;
using testing::line;
using testing::main_menu_bar;
using testing::status_text;

using namespace platform::pc_keys;

// The screen above the status line, which keeps the last hint.
std::vector<std::string> above_status(const platform::text_screen& s) {
  auto lines = platform::screen_lines(s);
  lines.pop_back();
  return lines;
}

// Inheriting between_races gives each test its own drawn screen and field, with h, screen() and
// keys() at hand. Loops that need the same start for every case build a separate between_races
// instead.
struct MainMenu : ::testing::Test, between_races {
  // Runs a pass until the keys run out: the screen is left as the game waits for a key.
  void next_pass_waits() { EXPECT_THROW(main_menu(h.g), input_closed); }
};

TEST_F(MainMenu, OpensOverTheMenuColumnOnPlayerOneWithItsHint) {
  next_pass_waits();
  const auto lines = platform::screen_lines(screen());
  // Rows 6 and 7 are blank but can still be picked; they give the outcomes gap_1 and gap_2.
  const char* const items[] = {"Run Race", "Player 1", "Player 2", "Player 3", "Player 4",
                               "Player 5", "",         "",         "Bet Amts", "Bet Grid",
                               "Winnings", "Odds",     "Paddock"};
  // The length comes from the literal because substr counts bytes: these 10 columns take 18 bytes
  // in UTF-8, three for each box character.
  EXPECT_EQ(lines[0].substr(0, std::string("┌─ Menu ─┐").size()), "┌─ Menu ─┐");
  for (int i = 0; i < 13; ++i)
    EXPECT_EQ(cells_text(screen(), i + 1, 1, 8), (std::string(items[i]) + "        ").substr(0, 8));
  // With no earlier choice the bar starts on item 1, Player 1, and not on Run Race at 0.
  EXPECT_EQ(main_menu_bar(screen()), 1);
  EXPECT_EQ(status_text(screen()), line(" F1=Help  Arrows/Enter=Pick  Esc=Exit"));
  EXPECT_EQ(screen().current_window(), windows::first_menu);
}

TEST_F(MainMenu, EscAndYesEndsTheGame) {
  for (const char* answer : {"y", "Y"}) {
    between_races fresh;
    // Esc brings up the question and the letter alone answers it; no Enter is queued.
    fresh.keys().press(escape).type(answer);
    EXPECT_EQ(main_menu(fresh.h.g), main_outcome::quit) << answer;
    EXPECT_EQ(fresh.screen().open_windows(), fixed_windows) << answer;
    // Quitting must also close the menu's window and drop its record, not just return the outcome.
    EXPECT_TRUE(fresh.h.records().all<records::menu_window>().empty()) << answer;
    EXPECT_EQ(status_text(fresh.screen()), std::string(40, ' ')) << answer;
  }
}

TEST_F(MainMenu, AnyOtherAnswerReturnsToTheSameItem) {
  struct answer_case {
    const char* name;
    std::vector<std::uint8_t> codes;
  };
  // Just y and Y mean yes. Ctrl-Y arrives as a code of its own, and Up as two codes that have to
  // count as one answer.
  const answer_case cases[] = {{"n", {'n'}},
                               {"N", {'N'}},
                               {"Enter", {enter}},
                               {"Esc", {escape}},
                               {"x", {'x'}},
                               {"Ctrl-Y", {ctrl('Y')}},
                               {"Up", {extended_prefix, scan::up}}};
  for (const auto& c : cases) {
    between_races fresh;
    // Moves the bar from item 1 to item 3 before Esc. The choice is still expected to be 1
    // afterwards, so leaving by Esc does not store where the bar stood.
    fresh.keys().press_extended(scan::down).press_extended(scan::down).press(escape);
    for (std::uint8_t code : c.codes)
      fresh.keys().press(code);
    EXPECT_EQ(main_menu(fresh.h.g), main_outcome::declined_to_quit) << c.name;
    EXPECT_EQ(fresh.screen().open_windows(), fixed_windows) << c.name;
    EXPECT_TRUE(fresh.h.records().all<records::menu_window>().empty()) << c.name;
    EXPECT_EQ(status_text(fresh.screen()), std::string(40, ' ')) << c.name;
    EXPECT_EQ(menu::get_menu_choice(fresh.h.g, "main"), 1) << c.name;
    // The whole key stroke answers, an extended key's scan code included.
    EXPECT_EQ(fresh.keys().left(), 0u) << c.name;
    // A second pass on the same game, now without keys, shows where the menu reopens.
    EXPECT_THROW(main_menu(fresh.h.g), input_closed) << c.name;
    EXPECT_EQ(main_menu_bar(fresh.screen()), 1) << c.name;
    // The four fixed windows and the reopened menu; a window left by the question would make six.
    EXPECT_EQ(fresh.screen().open_windows().size(), 5u) << c.name;
  }
}

TEST_F(MainMenu, TheQuitQuestionWaitsOnTheStatusLine) {
  keys().press(escape);
  EXPECT_THROW(main_menu(h.g), input_closed);
  EXPECT_EQ(status_text(screen()), line(" Do you want to quit? (y,n): "));
  // The question fills columns 0 to 28 of row 15, counting its leading and trailing blanks, so the
  // cursor waits at column 29.
  EXPECT_EQ(screen().cursor(), (platform::position{15, 29}));
}

TEST_F(MainMenu, F1OnEveryItemShowsHelpAndReopensThere) {
  // Two games per item: the first runs out of keys with the help on screen, the second closes it
  // with Esc and goes on.
  for (int index = 0; index < 13; ++index) {
    between_races fresh;
    fresh.h.platform.files.files["QUIRTEL.HLP"] = "How to play\n";
    menu::set_menu_choice(fresh.h.g, "main", index);
    fresh.keys().press_extended(scan::f1);
    EXPECT_THROW(main_menu(fresh.h.g), input_closed) << index;
    EXPECT_EQ(cells_text(fresh.screen(), 1, 1, 11), "How to play") << index;

    between_races again;
    again.h.platform.files.files["QUIRTEL.HLP"] = "How to play\n";
    menu::set_menu_choice(again.h.g, "main", index);
    const auto before = again.h.records().all<records::horse_id>();
    again.keys().press_extended(scan::f1).press(escape);
    // After help the pass returns the outcome of the item under the bar, index + 1, although its
    // command did not run. The field and current_player checks below prove this: Run Race would
    // draw new horses, and a player item would start a turn.
    EXPECT_EQ(main_menu(again.h.g), static_cast<main_outcome>(index + 1)) << index;
    EXPECT_EQ(again.screen().open_windows(), fixed_windows) << index;
    EXPECT_EQ(again.h.records().all<records::horse_id>(), before) << "no command runs";
    EXPECT_EQ(again.h.records().all<records::current_player>().size(), 0u) << index;
    EXPECT_THROW(main_menu(again.h.g), input_closed) << index;
    // The next pass opens on the item from which help was called, even where that is not the
    // default.
    EXPECT_EQ(main_menu_bar(again.screen()), index) << index;
    EXPECT_EQ(status_text(again.screen()), line(" F1=Help  Arrows/Enter=Pick  Esc=Exit"));
  }
}

TEST_F(MainMenu, HelpShowsTheFileInTheViewer) {
  std::string text;
  // Twenty lines are more than the 13 text rows of the viewer, so there is something to scroll.
  for (int i = 1; i <= 20; ++i)
    text += "Help line " + std::to_string(i) + "\n";
  h.platform.files.files["QUIRTEL.HLP"] = text;
  keys().press_extended(scan::f1).press_extended(scan::down);
  next_pass_waits();
  const auto lines = platform::screen_lines(screen());
  EXPECT_EQ(lines[0], line("┌──────── Race Track Help File ────────┐"));
  EXPECT_EQ(lines[1], line("│Help line 2                           │"));
  EXPECT_EQ(lines[13], line("│Help line 14                          │"));
  EXPECT_EQ(lines[14], line("└──────────────────────────────────────┘"));
  EXPECT_EQ(status_text(screen()), line(" Up/Down scrolls;  Esc returns to game "));
  EXPECT_EQ(screen().beeps(), 0u);
}

TEST_F(MainMenu, MissingHelpFileShowsAnEmptyWindowAndTheMessage) {
  keys().press_extended(scan::f1);
  next_pass_waits();
  const auto lines = platform::screen_lines(screen());
  EXPECT_EQ(lines[0], line("┌──────── Race Track Help File ────────┐"));
  for (int row = 1; row <= 13; ++row)
    EXPECT_EQ(lines[row], line("│                                      │")) << row;
  EXPECT_EQ(status_text(screen()), line(" QUIRTEL.HLP not found, press Enter "));
  EXPECT_EQ(screen().beeps(), 1u);
  // The message is what waits for the key, so the status line is current and not the viewer above
  // it.
  EXPECT_EQ(screen().current_window(), windows::status_line);
}

TEST_F(MainMenu, MissingHelpFileIsDismissedByEnterOrEsc) {
  struct dismiss_case {
    const char* name;
    const char* typed;
    std::uint8_t last;
  };
  // Letters typed before Enter must make no difference to the outcome.
  const dismiss_case cases[] = {
      {"Enter", "", enter}, {"Esc", "", escape}, {"typing, then Enter", "ok", enter}};
  for (const auto& c : cases) {
    between_races fresh;
    // Item 10 is Winnings, whose command redraws the title panel. An unchanged screen therefore
    // shows that the command was skipped.
    menu::set_menu_choice(fresh.h.g, "main", 10);
    const auto before = above_status(fresh.screen());
    fresh.keys().press_extended(scan::f1).type(c.typed).press(c.last);
    EXPECT_EQ(main_menu(fresh.h.g), main_outcome::winnings) << c.name;
    EXPECT_EQ(fresh.screen().open_windows(), fixed_windows) << c.name;
    EXPECT_EQ(fresh.screen().beeps(), 1u) << c.name;
    EXPECT_EQ(above_status(fresh.screen()), before) << c.name << ": no command is carried out";
  }
}

TEST_F(MainMenu, EmptyItemsDoNothingAndLeaveOneMenuWindow) {
  // Starts on the first blank row, item 6.
  menu::set_menu_choice(h.g, "main", 6);
  const auto before = above_status(screen());
  // The keys of five passes are queued ahead: four Enters on item 6, then Down and Enter for item
  // 7. This works because a pass takes just the keys it needs and leaves the others.
  for (int pass = 0; pass < 4; ++pass)
    keys().press(enter);
  keys().press_extended(scan::down).press(enter);
  for (int pass = 0; pass < 4; ++pass)
    EXPECT_EQ(main_menu(h.g), main_outcome::gap_1) << pass;
  EXPECT_EQ(main_menu(h.g), main_outcome::gap_2);
  EXPECT_EQ(above_status(screen()), before);
  next_pass_waits();
  // Five finished passes came before, so a window or record that one of them failed to remove
  // would show up as an extra here.
  EXPECT_EQ(h.records().all<records::menu_window>().size(), 1u);
  EXPECT_EQ(screen().open_windows(), (std::vector<int>{10, 11, 13, 14, 100}));
  // The bar stands on item 7, the last one picked, since Enter stores the choice.
  EXPECT_EQ(main_menu_bar(screen()), 7);
}

TEST_F(MainMenu, WinningsDrawsThePanelOnEnterLeftAndRight) {
  // 0 marks Enter, which is a plain key, while Left and Right are sent as extended scan codes. All
  // three pick the item under the bar.
  for (std::uint8_t ending : {std::uint8_t{0}, scan::left, scan::right}) {
    between_races fresh;
    // Player 3 gets figures that differ from the defaults. Row 1 is the bookie and row n + 1 is
    // player n, so they must appear in row 4.
    records::add_to_winnings(fresh.h.g.records, 3, -6);
    records::set_bet_unit(fresh.h.g.records, 3, 100);
    menu::set_menu_choice(fresh.h.g, "main", 10);
    if (ending == 0) {
      fresh.keys().press(enter);
    } else {
      fresh.keys().press_extended(ending);
    }
    EXPECT_EQ(main_menu(fresh.h.g), main_outcome::winnings) << int{ending};
    const auto lines = platform::screen_lines(fresh.screen());
    EXPECT_EQ(lines[1], line("│        ││Bookie: $0                  │")) << int{ending};
    EXPECT_EQ(lines[2], line("│        ││$0        Betting Unit: 2   │")) << int{ending};
    EXPECT_EQ(lines[4], line("│        ││$-6       Betting Unit: 100 │")) << int{ending};
    EXPECT_EQ(lines[6], line("│        ││$0        Betting Unit: 2   │")) << int{ending};
  }
}

TEST_F(MainMenu, LeftAndRightOnPlayer2StartItsTurn) {
  struct turn_case {
    const char* name;
    std::uint8_t scan;  // 0 for Enter
  };
  const turn_case cases[] = {{"Enter", 0}, {"Left", scan::left}, {"Right", scan::right}};
  for (const auto& c : cases) {
    between_races fresh;
    // One Down takes the bar from the default item 1 to Player 2.
    fresh.keys().press_extended(scan::down);
    if (c.scan == 0) {
      fresh.keys().press(enter);
    } else {
      fresh.keys().press_extended(c.scan);
    }
    // A turn opens a menu of its own inside the pass and waits there, so the call throws instead
    // of returning an outcome.
    EXPECT_THROW(main_menu(fresh.h.g), input_closed) << c.name;
    const auto& current = fresh.h.records().all<records::current_player>();
    ASSERT_EQ(current.size(), 1u) << c.name;
    EXPECT_EQ(current.front().player, 2) << c.name;
    EXPECT_EQ(fresh.screen().open_windows().back(), 101) << c.name << ": the Bet Action menu";
    EXPECT_TRUE(fresh.screen().is_open(100)) << c.name << ": the main menu stays underneath";
  }
}

TEST_F(MainMenu, EachPlayerItemStartsThatPlayersTurn) {
  for (int player = 1; player <= 5; ++player) {
    between_races fresh;
    // Run Race holds item 0, which makes the item number of a player equal to the player number.
    menu::set_menu_choice(fresh.h.g, "main", player);
    fresh.keys().press(enter);
    EXPECT_THROW(main_menu(fresh.h.g), input_closed) << player;
    ASSERT_EQ(fresh.h.records().all<records::current_player>().size(), 1u) << player;
    EXPECT_EQ(fresh.h.records().all<records::current_player>().front().player, player);
  }
}

TEST_F(MainMenu, PaddockShowsTheFieldInBothPanels) {
  menu::set_menu_choice(h.g, "main", 12);
  keys().press(enter);
  // The single Enter that picks the item is enough: the paddock is drawn without a further wait.
  EXPECT_EQ(main_menu(h.g), main_outcome::paddock);
  const auto lines = platform::screen_lines(screen());
  EXPECT_NE(lines[8].find(" Paddock "), std::string::npos);
  EXPECT_NE(lines[1].find("Horse Histories:"), std::string::npos);
  // Row 8 is the panel's title, so post n stands in row 8 + n: post 1 in row 9 and post 3 in row
  // 11.
  EXPECT_NE(lines[9].find("#1 Lover's Lane"), std::string::npos);
  EXPECT_NE(lines[11].find("#3 Jitter Bug"), std::string::npos);
}

TEST_F(MainMenu, OddsWaitsForAKeyThenShowsThePaddock) {
  menu::set_menu_choice(h.g, "main", 11);
  keys().press(enter);
  // The first game stops at the odds popup. The second below has one more Enter, which closes the
  // popup and lets the command go on to the paddock.
  next_pass_waits();
  EXPECT_TRUE(screen().is_open(windows::popup));
  EXPECT_NE(platform::screen_lines(screen())[0].find(" Betting Odds "), std::string::npos);

  between_races fresh;
  menu::set_menu_choice(fresh.h.g, "main", 11);
  fresh.keys().press(enter).press(enter);
  EXPECT_EQ(main_menu(fresh.h.g), main_outcome::odds);
  EXPECT_FALSE(fresh.screen().is_open(windows::popup));
  EXPECT_NE(platform::screen_lines(fresh.screen())[8].find(" Paddock "), std::string::npos);
  EXPECT_NE(platform::screen_lines(fresh.screen())[1].find("Horse Histories:"), std::string::npos);
}

TEST_F(MainMenu, BetAmountsThenTheGridAndTheGridAlone) {
  records::add_to_winnings(h.g.records, 1, -2);
  h.g.records.add_record(records::bet{1, records::bet_kind::w(3), 2});
  menu::set_menu_choice(h.g, "main", 8);
  keys().press(enter);
  // One Enter leaves the pass waiting in the Player Bets popup, before the grid.
  next_pass_waits();
  EXPECT_TRUE(screen().is_open(windows::popup));
  EXPECT_NE(platform::screen_lines(screen())[0].find(" Player Bets "), std::string::npos);

  between_races amounts;
  amounts.h.g.records.add_record(records::bet{1, records::bet_kind::w(3), 2});
  menu::set_menu_choice(amounts.h.g, "main", 8);
  amounts.keys().press(enter).press(enter);
  EXPECT_EQ(main_menu(amounts.h.g), main_outcome::bet_amounts);
  EXPECT_FALSE(amounts.screen().is_open(windows::popup));

  between_races grid;
  // The same single bet as in the other game, so that the two grids can be compared cell by cell.
  grid.h.g.records.add_record(records::bet{1, records::bet_kind::w(3), 2});
  menu::set_menu_choice(grid.h.g, "main", 9);
  grid.keys().press(enter);
  EXPECT_EQ(main_menu(grid.h.g), main_outcome::bet_grid);
  // Both end with the same grid in the title panel.
  for (int row = 1; row <= 6; ++row)
    EXPECT_EQ(cells_text(amounts.screen(), row, 11, 28), cells_text(grid.screen(), row, 11, 28));
  // Two blank panels would also compare equal, so this makes sure a grid was drawn.
  EXPECT_NE(cells_text(grid.screen(), 1, 11, 28), std::string(28, ' '));
}

TEST_F(MainMenu, RunRaceEndsWithTheGridAndANewField) {
  menu::set_menu_choice(h.g, "main", 0);
  keys().press(enter);
  // The race runs on the first Enter, and the next wait is the tote board prompt. The second game
  // answers it to reach the end of the command.
  next_pass_waits();
  EXPECT_EQ(status_text(screen()), line(" Press Enter for Tote Board "));

  between_races raced;
  menu::set_menu_choice(raced.h.g, "main", 0);
  raced.keys().press(enter).press(enter);
  EXPECT_EQ(main_menu(raced.h.g), main_outcome::run_race);
  // Results are kept for three horses, while the new field has five. Its 25 odds add up as 5 posts
  // times win, place and show, plus the 10 pairs for the quinella.
  EXPECT_EQ(raced.h.records().all<records::horse_result>().size(), 3u);
  EXPECT_EQ(raced.h.records().all<records::horse_id>().size(), 5u);
  EXPECT_EQ(raced.h.records().all<records::horse_odds>().size(), 25u);
  // The new field has been out once more: every horse of the new field has a run count.
  for (const auto& horse : raced.h.records().all<records::horse_id>()) {
    bool counted = false;
    for (const auto& history : raced.h.records().all<records::horse_history>())
      counted =
          counted || (history.stable == horse.stable && history.kind == records::history_kind::run);
    EXPECT_TRUE(counted) << horse.stable;
  }
  EXPECT_NE(platform::screen_lines(raced.screen())[8].find(" Tote Board "), std::string::npos);
  // Drawing the tote board moves a window to the back of the list, so the order is sorted away and
  // just the set of open windows is compared.
  auto open = raced.screen().open_windows();
  std::sort(open.begin(), open.end());
  EXPECT_EQ(open, fixed_windows);
}

TEST_F(MainMenu, ACancelledRaceIsStillFollowedByANewField) {
  // A bare headless_game has no field, unlike between_races, so the race cannot be run.
  testing::headless_game empty;
  empty.random() = platform::scripted_random(7);
  testing::lay_out_screen(empty.g);
  menu::set_menu_choice(empty.g, "main", 0);
  empty.keys().press(enter);
  // One Enter is enough here, as a cancelled race does not stop at the tote board prompt. The
  // outcome is run_race all the same.
  EXPECT_EQ(main_menu(empty.g), main_outcome::run_race);
  EXPECT_EQ(empty.screen().beeps(), 1u);
  // The message is 30 characters long and the panel 28 columns wide, so it runs on into the next
  // row. Joining the rows with nothing between them lets find see it whole.
  std::string track;
  for (int row = 9; row <= 13; ++row)
    track += cells_text(empty.screen(), row, 11, 28);
  EXPECT_NE(track.find("** The race has been cancelled"), std::string::npos) << track;
  EXPECT_EQ(empty.records().all<records::horse_id>().size(), 5u);
  EXPECT_EQ(empty.records().all<records::horse_odds>().size(), 25u);
}

TEST(MainCommand, TheCommandOfTheItemWhateverTheExitKey) {
  between_races b;
  // Item numbers given to main_command count from 1, unlike the menu choice: 7 and 8 are the blank
  // rows and 11 is Winnings, whose panel is checked at the end.
  EXPECT_TRUE(main_command(b.h.g, 7, menu::key::of(menu::key_kind::cr)));
  EXPECT_TRUE(main_command(b.h.g, 8, menu::key::of(menu::key_kind::lft)));
  EXPECT_TRUE(main_command(b.h.g, 11, menu::key::of(menu::key_kind::rgt)));
  EXPECT_EQ(cells_text(b.screen(), 1, 11, 10), "Bookie: $0");
}

}  // namespace
}  // namespace hooves::shell

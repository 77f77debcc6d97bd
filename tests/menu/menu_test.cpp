/*
 * Drives run_menu with queued strokes and checks the result, the screen and the records it leaves
 * behind. A menu finds its starting item by name, moves a bar over the items and returns a choice
 * with the key that ended it. Its window stays open afterwards, which lets the tests inspect the
 * drawing, until pop_menu_window closes it. Window numbers and remembered choices are kept as
 * records of the game, so a test that needs a clean start makes a new headless_game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/menu.h"
#include "platform/pc_keys.h"
#include "platform/platform_error.h"
#include "support/fixtures.h"
#include "support/headless_game.h"
#include "support/screen_text.h"

namespace hooves::menu {
namespace {

using namespace platform::pc_keys;

using testing::line;

using platform::position;
using testing::headless_game;

// The longest text is "Three", so a framed menu of these items is 5 columns wide inside and 7 rows
// by 7 columns in all.
const std::vector<std::string> five_items = {"One", "Two", "Three", "Four", "Five"};

std::vector<key> keys_of(std::initializer_list<key_kind> kinds) {
  std::vector<key> keys;
  for (key_kind kind : kinds)
    keys.push_back(key::of(kind));
  return keys;
}

// The stroke of a key as the keyboard delivers it.
void press(headless_game& h, const key& k) {
  // Covers just the keys these tests send. A key added to a test table needs its stroke here as
  // well, or the default branch fails the test.
  switch (k.kind) {
    case key_kind::cr:
      h.keys().press(enter);
      break;
    case key_kind::esc:
      h.keys().press(escape);
      break;
    case key_kind::up:
      h.keys().press_extended(scan::up);
      break;
    case key_kind::down:
      h.keys().press_extended(scan::down);
      break;
    case key_kind::lft:
      h.keys().press_extended(scan::left);
      break;
    case key_kind::rgt:
      h.keys().press_extended(scan::right);
      break;
    case key_kind::home:
      h.keys().press_extended(scan::home);
      break;
    case key_kind::end:
      h.keys().press_extended(scan::end);
      break;
    case key_kind::pgdn:
      h.keys().press_extended(scan::page_down);
      break;
    case key_kind::fkey:
      // Function keys have consecutive codes, so fkey(2) is sent as 60 and fkey(10) as 68.
      h.keys().press_extended(static_cast<std::uint8_t>(58 + k.argument));
      break;
    case key_kind::chr:
      h.keys().press(static_cast<std::uint8_t>(k.argument));
      break;
    default:
      // FAIL returns from this function only; the calling test goes on with the stroke missing
      // from its queue. It also requires the function to return void.
      FAIL() << "no stroke for this key";
  }
}

TEST(MenuSelection, AltWithADigitBeepsAndSelectsNothing) {
  for (const char digit : std::string("12345")) {
    headless_game h;
    h.keys().press_extended(alt_scan(static_cast<char32_t>(digit)));
    // Enter follows so that the menu ends. Choice 1 then shows that the digit did not move the
    // bar, not even for 2 to 5, which would be valid item numbers.
    h.keys().press(enter);
    const auto result = run_menu(h.g, "test", 0, 0, " Test ", std::vector<key>{}, five_items);
    ASSERT_TRUE(result.has_value()) << digit;
    EXPECT_EQ(result->choice, 1) << digit;
    EXPECT_EQ(h.screen().beeps(), 1u) << digit;
  }
}

TEST(MenuSelection, KeysActInTheirOrder) {
  const key cr = key::of(key_kind::cr);
  const key esc = key::of(key_kind::esc);
  const key up = key::of(key_kind::up);
  const key down = key::of(key_kind::down);
  const key home = key::of(key_kind::home);
  const key end = key::of(key_kind::end);
  const key lft = key::of(key_kind::lft);
  const key rgt = key::of(key_kind::rgt);
  const key f1 = key::fkey(1);
  struct selection_case {
    const char* name;
    // Counted from 0, while choice below is counted from 1: a remembered 2 followed by Enter gives
    // choice 3.
    int remembered;  // -1: never used
    std::vector<key> exit_keys;
    std::vector<key> strokes;
    // 0 means the menu was cancelled; ended_by then holds Esc.
    int choice;
    key ended_by;
    std::uint64_t beeps;
  };
  const std::vector<key> lr = {lft, rgt};
  // An arrow given as an exit key ends the menu only at the edge it points to. With Up as exit
  // key, index 0 ends at once with choice 1, while index 2 moves to index 1 and Enter gives choice
  // 2. Home and End as exit keys end wherever the bar is. Left and Right have no movement of their
  // own, so without an exit key they beep. The letters o and F begin item names, yet they only
  // beep.
  const selection_case cases[] = {
      {"a fresh menu starts on the first item", -1, lr, {cr}, 1, cr, 0},
      {"Enter on item 3", -1, lr, {down, down, cr}, 3, cr, 0},
      {"Esc cancels", 2, lr, {esc}, 0, esc, 0},
      {"Esc after moving", -1, lr, {down, esc}, 0, esc, 0},
      {"F1 ends on the item", 3, lr, {f1}, 4, f1, 0},
      {"F1 ends even when it is no exit key", 1, {}, {f1}, 2, f1, 0},
      {"Enter ends whatever the exit keys", 0, keys_of({key_kind::cr}), {cr}, 1, cr, 0},
      {"Up on the first item wraps to the last", 0, lr, {up, cr}, 5, cr, 0},
      {"Down on the last item wraps to the first", 4, lr, {down, cr}, 1, cr, 0},
      {"Up moves one up", 3, lr, {up, cr}, 3, cr, 0},
      {"Home goes to the first", 3, lr, {home, cr}, 1, cr, 0},
      {"End goes to the last", 1, lr, {end, cr}, 5, cr, 0},
      {"Left ends on the item", 2, lr, {lft}, 3, lft, 0},
      {"Right ends on the item", 4, lr, {rgt}, 5, rgt, 0},
      {"Left without exit keys beeps", 2, {}, {lft, cr}, 3, cr, 1},
      {"Up as exit key ends on the first item", 0, keys_of({key_kind::up}), {up}, 1, up, 0},
      {"Up as exit key moves elsewhere", 2, keys_of({key_kind::up}), {up, cr}, 2, cr, 0},
      {"Down as exit key ends on the last item", 4, keys_of({key_kind::down}), {down}, 5, down, 0},
      {"Down as exit key moves elsewhere", 0, keys_of({key_kind::down}), {down, cr}, 2, cr, 0},
      {"Home as exit key ends instead of jumping",
       3,
       keys_of({key_kind::home}),
       {home},
       4,
       home,
       0},
      {"End as exit key ends instead of jumping", 1, keys_of({key_kind::end}), {end}, 2, end, 0},
      {"a letter beeps and selects nothing", 1, lr, {key::chr('o'), key::chr('F'), cr}, 2, cr, 2},
      {"other function keys beep", 0, lr, {key::fkey(2), key::fkey(10), cr}, 1, cr, 2},
      {"PgDn beeps", 0, lr, {key::of(key_kind::pgdn), cr}, 1, cr, 1},
      {"a character exit key ends", 0, {key::chr('q')}, {down, key::chr('q')}, 2, key::chr('q'), 0},
      {"a remembered index past the end selects the last", 9, lr, {cr}, 5, cr, 0},
      {"clamped then moved", 9, lr, {up, cr}, 4, cr, 0},
  };
  for (const auto& c : cases) {
    headless_game h;
    // A case with -1 skips this call, so the menu runs with no record under its name.
    if (c.remembered >= 0) set_menu_choice(h.g, "test", c.remembered);
    for (const key& k : c.strokes)
      press(h, k);
    const auto result = run_menu(h.g, "test", 0, 0, " Test ", c.exit_keys, five_items);
    ASSERT_TRUE(result.has_value()) << c.name;
    EXPECT_EQ(result->choice, c.choice) << c.name;
    EXPECT_EQ(result->ended_by, c.ended_by) << c.name;
    EXPECT_EQ(h.screen().beeps(), c.beeps) << c.name;
    // Nothing may be left over: a menu that ended too early would leave the later strokes of the
    // case in the queue.
    EXPECT_EQ(h.keys().left(), 0u) << c.name;
  }
}

TEST(MenuSelection, ALongRunOfMovesIsALoopNotADeepCall) {
  headless_game h;
  // Handling each move by a nested call would pile up 100000 calls here. The run is a whole number
  // of rounds over five items, so the bar ends where it began and the choice is 1.
  for (int i = 0; i < 100000; ++i)
    h.keys().press_extended(scan::down);
  h.keys().press(enter);
  const auto result = run_menu(h.g, "test", 0, 0, "", {}, five_items);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->choice, 100000 % 5 + 1);
}

TEST(MenuGeometry, WindowFitsTheItemsWithFrameAndTitle) {
  headless_game h;
  h.keys().press_extended(scan::down).press(enter);
  // The longest text has 8 characters, so the inside is 8 wide and 4 high. The frame adds one cell
  // on each side: rows 2 to 7 and columns 5 to 14. The empty item keeps its row.
  const std::vector<std::string> items = {"Win", "Place", "", "Quinella"};
  ASSERT_TRUE(run_menu(h.g, "g", 2, 5, " Bets ", left_right, items));
  const auto lines = platform::screen_lines(h.screen());
  EXPECT_EQ(lines[1], std::string(40, ' '));
  EXPECT_EQ(lines[2], line("     ┌─ Bets ─┐"));
  EXPECT_EQ(lines[3], line("     │Win     │"));
  EXPECT_EQ(lines[4], line("     │Place   │"));
  EXPECT_EQ(lines[5], line("     │        │"));
  EXPECT_EQ(lines[6], line("     │Quinella│"));
  EXPECT_EQ(lines[7], line("     └────────┘"));
  EXPECT_EQ(lines[8], std::string(40, ' '));
  EXPECT_EQ(h.screen().current_window(), windows::first_menu);
  // The area is the inside of the window, without the frame.
  EXPECT_EQ(h.screen().area_height(), 4);
  EXPECT_EQ(h.screen().area_width(), 8);
}

TEST(MenuGeometry, TheMainMenuCoversTheMenuColumnExactly) {
  headless_game h;
  // Thirteen items and the frame take rows 0 to 14, and the width is 8 plus 2. Row 15 has to stay
  // blank, so another item or a longer text would break this layout.
  const std::vector<std::string> items = {
      "Run Race", "Player 1", "Player 2", "Player 3", "Player 4", "Player 5", "",
      "",         "Bet Amts", "Bet Grid", "Winnings", "Odds",     "Paddock"};
  EXPECT_EQ(item_width(items), 8);
  EXPECT_EQ(item_count(items), 13);
  h.keys().press(enter);
  ASSERT_TRUE(run_menu(h.g, "main", 0, 0, " Menu ", left_right, items));
  const auto lines = platform::screen_lines(h.screen());
  EXPECT_EQ(lines[0], line("┌─ Menu ─┐"));
  EXPECT_EQ(lines[13], line("│Paddock │"));
  EXPECT_EQ(lines[14], line("└────────┘"));
  EXPECT_EQ(lines[15], std::string(40, ' '));
}

TEST(MenuGeometry, ItemWidthIsTheLongestText) {
  EXPECT_EQ(item_width(std::vector<std::string>{}), 0);
  EXPECT_EQ(item_width(std::vector<std::string>{"", ""}), 0);
  EXPECT_EQ(item_width(std::vector<std::string>{"ab", "abcd", "abc"}), 4);
  // Empty items count, because each of them takes up a row.
  EXPECT_EQ(item_count(std::vector<std::string>{"", ""}), 2);
}

TEST(MenuGeometry, ALongTitleIsCutByTheWindow) {
  headless_game h;
  h.keys().press(enter);
  const std::vector<std::string> items = {"Win",      "Place",    "Show",
                                          "Quinella", "Bet Unit", "Leave Track!"};
  ASSERT_EQ(item_width(items), 12);
  ASSERT_TRUE(run_menu(h.g, "bet", 0, 10, " Bet Action ", left_right, items));
  // The title and the inside are both 12 characters wide, yet only 11 characters of the title
  // appear. The last one, a space, gives way to a piece of the frame.
  EXPECT_EQ(platform::screen_lines(h.screen())[0], line("          ┌ Bet Action─┐"));
}

TEST(MenuAttributes, BarFrameAndItems) {
  headless_game h;
  h.keys().press_extended(scan::down).press(enter);
  ASSERT_TRUE(run_menu(h.g, "a", 0, 0, " A ", left_right, five_items));
  const std::vector<std::uint8_t> normal_row(5, 15);
  const std::vector<std::uint8_t> bar(5, 112);
  // Columns 1 to 5 of a screen row, which is the space between the side frames for five_items at
  // column 0.
  auto inside = [&](int row) {
    const auto attributes = platform::row_attributes(h.screen(), row);
    return std::vector<std::uint8_t>(attributes.begin() + 1, attributes.begin() + 6);
  };
  EXPECT_EQ(inside(1), normal_row) << "the bar is removed with 15 when it moves";
  EXPECT_EQ(inside(2), bar) << "the bar stays on the chosen item";
  EXPECT_EQ(inside(3), normal_row);
  EXPECT_EQ(h.screen().at(0, 0).attribute, 7);
  EXPECT_EQ(h.screen().at(0, 3).attribute, 7) << "the title is in the frame attribute";
  EXPECT_EQ(h.screen().at(2, 0).attribute, 7);
  EXPECT_EQ(h.screen().at(6, 6).attribute, 7);
  // Counted from the inside of the window: row 1 is the second item, where Down has put the bar.
  EXPECT_EQ(h.screen().area_cursor(), (position{1, 0})) << "the cursor sits at the bar's start";
}

TEST(MenuAttributes, TheBarCoversTheWidthOfTheLongestItem) {
  headless_game h;
  h.keys().press(escape);
  const std::vector<std::string> items = {"a", "longest"};
  ASSERT_TRUE(run_menu(h.g, "w", 0, 0, "", left_right, items));
  const auto attributes = platform::row_attributes(h.screen(), 1);
  // The bar is on "a", a single character, but it spans columns 1 to 7 to match "longest". Column
  // 8 is the frame and keeps its own attribute. Esc leaves the bar on the screen too.
  EXPECT_EQ(std::vector<std::uint8_t>(attributes.begin() + 1, attributes.begin() + 8),
            std::vector<std::uint8_t>(7, 112));
  EXPECT_EQ(attributes[8], 7);
}

TEST(MenuAttributes, DefaultsByRole) {
  struct role_case {
    menu_role role;
    std::uint8_t attribute;
  };
  // The values 5 and -1 name no role and fall back to 15, the same as normal.
  const role_case cases[] = {{menu_role::normal, 15},         {menu_role::select, 112},
                             {menu_role::border, 7},          {menu_role::status, 112},
                             {menu_role::help, 120},          {static_cast<menu_role>(5), 15},
                             {static_cast<menu_role>(-1), 15}};
  headless_game h;
  for (const auto& c : cases)
    EXPECT_EQ(get_menu_attr(h.g, c.role), c.attribute) << static_cast<int>(c.role);
}

TEST(MenuAttributes, TheFirstRecordOfARoleOverridesItsDefault) {
  headless_game h;
  // Two records for select are added in turn, and the earlier one has to win. The help role has no
  // record and so keeps its default of 120.
  h.records().add_record(records::menu_attr{menu_role::select, 0x4E});
  h.records().add_record(records::menu_attr{menu_role::select, 0x1F});
  h.records().add_record(records::menu_attr{menu_role::border, 0x0A});
  h.records().add_record(records::menu_attr{menu_role::normal, 0x17});
  EXPECT_EQ(get_menu_attr(h.g, menu_role::select), 0x4E);
  EXPECT_EQ(get_menu_attr(h.g, menu_role::help), 120);

  h.keys().press(enter);
  ASSERT_TRUE(run_menu(h.g, "a", 0, 0, "", left_right, five_items));
  // The bar starts on the first item, so row 1 shows the select attribute, row 2 the normal one
  // and the corner that of the border.
  EXPECT_EQ(h.screen().at(1, 1).attribute, 0x4E);
  EXPECT_EQ(h.screen().at(2, 1).attribute, 0x17);
  EXPECT_EQ(h.screen().at(0, 0).attribute, 0x0A);
}

TEST(MenuMemory, TheLastChoiceIsWhereTheMenuStarts) {
  headless_game h;
  EXPECT_EQ(get_menu_choice(h.g, "m"), 0);
  // Each pick closes its window again, so the picks share nothing but the records of the game.
  // value() throws if the menu gave no result, which ends the test.
  auto pick = [&](auto&& strokes) {
    for (const key& k : strokes)
      press(h, k);
    const auto result = run_menu(h.g, "m", 0, 0, "", left_right, five_items);
    pop_menu_window(h.g);
    return result.value();
  };
  const key down = key::of(key_kind::down);
  // The picks build on each other. Two moves from index 0 end at index 2, choice 3; the next
  // starts there and goes to choice 4, and the one after to choice 5.
  EXPECT_EQ(pick(std::vector{down, down, key::of(key_kind::cr)}).choice, 3);
  EXPECT_EQ(get_menu_choice(h.g, "m"), 2);
  EXPECT_EQ(pick(std::vector{down, key::fkey(1)}).choice, 4) << "F1 is remembered";
  EXPECT_EQ(pick(std::vector{down, key::of(key_kind::rgt)}).choice, 5) << "an exit key too";
  // Home moves the bar to the first item before Esc, so this would show if a cancelled move were
  // stored. The index stays at 4, and the plain Enter that follows gives choice 5 again.
  EXPECT_EQ(pick(std::vector{key::of(key_kind::home), key::of(key_kind::esc)}).choice, 0);
  EXPECT_EQ(get_menu_choice(h.g, "m"), 4) << "Esc leaves the memory alone";
  EXPECT_EQ(pick(std::vector{key::of(key_kind::cr)}).choice, 5);
  // Repeated picks under one name leave a single record, so old choices do not pile up.
  EXPECT_EQ(h.records().all<records::menu_choice>().size(), 1u);
}

TEST(MenuMemory, EachNameRemembersItsOwnChoice) {
  headless_game h;
  set_menu_choice(h.g, "main", 1);
  set_menu_choice(h.g, "bet", 3);
  set_menu_choice(h.g, "main", 6);
  // A negative index is ignored and the 6 stays. A cancelled menu has choice 0, which would be
  // index -1.
  set_menu_choice(h.g, "main", -1);
  EXPECT_EQ(get_menu_choice(h.g, "main"), 6);
  EXPECT_EQ(get_menu_choice(h.g, "bet"), 3);
  // A name without a record reads as 0, the first item.
  EXPECT_EQ(get_menu_choice(h.g, "unit"), 0);
  EXPECT_EQ(h.records().all<records::menu_choice>().front(), (records::menu_choice{"main", 6}));
  EXPECT_EQ(h.records().all<records::menu_choice>().size(), 2u);
}

TEST(MenuMemory, ANegativeIndexIsNeverRemembered) {
  headless_game h;
  set_menu_choice(h.g, "m", 2);
  set_menu_choice(h.g, "m", -7);
  EXPECT_EQ(get_menu_choice(h.g, "m"), 2);
}

TEST(MenuStack, NumbersGrowFrom100AndComeBack) {
  headless_game h;
  testing::lay_out_screen(h.g);
  // One Enter for each of the three menus run below.
  h.keys().press(enter).press(enter).press(enter);
  const auto before = h.screen().cells();
  ASSERT_TRUE(run_menu(h.g, "outer", 0, 0, " Menu ", left_right, five_items));
  // Taken after the outer menu has returned, with its bar still showing, because the inner pop
  // must bring back exactly this picture.
  const auto with_outer = h.screen().cells();
  ASSERT_TRUE(run_menu(h.g, "inner", 0, 10, " Inner ", left_right, five_items));
  EXPECT_EQ(h.screen().current_window(), 101);
  EXPECT_TRUE(h.screen().is_open(100));

  pop_menu_window(h.g);
  EXPECT_FALSE(h.screen().is_open(101));
  EXPECT_EQ(h.screen().current_window(), 100);
  EXPECT_EQ(h.screen().cells(), with_outer);
  pop_menu_window(h.g);
  EXPECT_FALSE(h.screen().is_open(100));
  EXPECT_EQ(h.screen().cells(), before);
  // Popping removes the record along with the window. That is why the next menu gets 100 again
  // instead of 102.
  EXPECT_TRUE(h.records().all<records::menu_window>().empty());

  ASSERT_TRUE(run_menu(h.g, "again", 0, 0, "", left_right, five_items));
  EXPECT_EQ(h.screen().current_window(), 100);
}

TEST(MenuStack, PopWithNoMenuDoesNothing) {
  headless_game h;
  testing::lay_out_screen(h.g);
  const auto before = h.screen().cells();
  pop_menu_window(h.g);
  EXPECT_EQ(h.screen().cells(), before);
  // These windows come from lay_out_screen. A pop that finds no menu record must leave them open,
  // with 14 still current.
  EXPECT_EQ(h.screen().open_windows(), (std::vector<int>{10, 11, 13, 14}));
  EXPECT_EQ(h.screen().current_window(), 14);
}

TEST(MenuStack, PopClosesTheNewestMenuEvenWhenAnotherWindowIsCurrent) {
  headless_game h;
  testing::lay_out_screen(h.g);
  h.keys().press(enter);
  ASSERT_TRUE(run_menu(h.g, "m", 0, 0, "", left_right, five_items));
  // Makes a window that is no menu the current one. The pop has to go by the newest menu record,
  // or it would close the title panel and leave the menu standing.
  h.g.io.screen.select_window(windows::title_panel);
  pop_menu_window(h.g);
  EXPECT_EQ(h.screen().open_windows(), (std::vector<int>{10, 11, 13, 14}));
}

TEST(MenuStack, NewNumbersFollowTheNewestRecord) {
  headless_game h;
  EXPECT_EQ(new_menu_window(h.g), 100);
  EXPECT_EQ(new_menu_window(h.g), 101);
  EXPECT_EQ(new_menu_window(h.g), 102);
  // The newest record sits at the front, and the next number is one more than that record's.
  EXPECT_EQ(h.records().all<records::menu_window>().front(), (records::menu_window{102}));
}

TEST(RunMenu, AnEmptyMenuFailsBeforeDrawingOrRecording) {
  headless_game h;
  testing::lay_out_screen(h.g);
  h.keys().press(enter);
  const auto before = h.screen().cells();
  // The check has to come before a number is recorded; otherwise a later pop would try to close a
  // window that was never opened. The Enter stays unread, as no key is needed to fail.
  EXPECT_FALSE(run_menu(h.g, "empty", 0, 0, " Empty ", left_right, {}).has_value());
  EXPECT_EQ(h.screen().cells(), before);
  EXPECT_EQ(h.screen().open_windows(), (std::vector<int>{10, 11, 13, 14}));
  EXPECT_TRUE(h.records().all<records::menu_window>().empty());
  EXPECT_TRUE(h.records().all<records::menu_choice>().empty());
  EXPECT_EQ(h.keys().left(), 1u);
}

TEST(RunMenu, AMenuOfEmptyItemsStillSelects) {
  headless_game h;
  h.keys().press_extended(scan::down).press_extended(scan::down).press(enter);
  const std::vector<std::string> items(5, "");
  const auto result = run_menu(h.g, "show", 0, 10, " Show ", left_right, items);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->choice, 3);
  EXPECT_EQ(h.screen().area_height(), 5);
  // With no text the inside has no width, so the two sides of the frame touch at columns 10 and
  // 11. Movement still works by rows: two moves and Enter give choice 3.
  EXPECT_EQ(h.screen().area_width(), 0);
  EXPECT_EQ(platform::screen_lines(h.screen())[3], line("          ││"));
}

TEST(RunMenu, AMenuThatDoesNotFitStopsThePlatform) {
  headless_game h;
  // Five items and the frame would need rows 10 to 16. The error comes out as an exception, unlike
  // the empty menu, which returns no result.
  EXPECT_THROW(run_menu(h.g, "tall", 10, 0, "", left_right, five_items), platform::platform_error);
}

TEST(KeyInList, ComparesKindAndArgument) {
  // Each miss below differs from an entry in one respect: chr('b') and fkey(1) in the argument,
  // altfkey(2) in the kind.
  const std::vector<key> keys = {key::chr('a'), key::fkey(2), key::of(key_kind::lft)};
  EXPECT_TRUE(key_in_list(key::chr('a'), keys));
  EXPECT_FALSE(key_in_list(key::chr('b'), keys));
  EXPECT_TRUE(key_in_list(key::fkey(2), keys));
  EXPECT_FALSE(key_in_list(key::fkey(1), keys));
  EXPECT_FALSE(key_in_list(key::altfkey(2), keys));
  EXPECT_TRUE(key_in_list(key::of(key_kind::lft), keys));
  EXPECT_FALSE(key_in_list(key::of(key_kind::rgt), keys));
  EXPECT_FALSE(key_in_list(key::of(key_kind::lft), {}));
}

}  // namespace
}  // namespace hooves::menu

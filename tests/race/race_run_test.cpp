/*
 * Drives whole races and single steps with scripted random draws and keys, then checks the screen,
 * the records and the payouts. Most tests load a watched_race with draws, call run_race and read
 * back what its pacer and keyboard saw along the way. A race ends either with a third finisher, a
 * prompt and the settling of bets, or with a cancellation that beeps once and leaves the bets
 * standing. Passing a step counter to run_race enters the race midway without the set-up, so those
 * tests put their own positions in place. The draws must be scripted in the order the race takes
 * them: picks first, then the advance draw.
 */
#include "race/race_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <numeric>
#include <string>
#include <vector>

#include "platform/pc_keys.h"
#include "race/watched_race.h"
#include "records/updates.h"

namespace hooves::race {
namespace {

using namespace platform::pc_keys;

using records::bet;
using records::bet_kind;
using records::finish_mark;
using records::horse_position;
using records::horse_result;
using testing::advance;
using testing::moves;
using testing::pick;
using testing::stays;
using testing::track_rows;

constexpr std::string_view track_top = "│        │┌────────── Track ───────────┐";
constexpr std::string_view panel_bottom = "└────────┘└────────────────────────────┘";

// Posts 3, 1 and 4 finish in that order; posts 2 and 5 move a little, and finished horses come
// up in the picks again.
void script_race_3_1_4(platform::scripted_random& random) {
  // From column 1, 24 advances bring a horse to the line at column 25. Post 2 gets 5 and ends at
  // column 6.
  advance(random, 2, 5);
  random.then({pick(5), stays});
  advance(random, 3, 24);
  // Post 3 has finished, so picking it costs a draw but no step: the race picks again within the
  // same step, and this line is post 1's first advance.
  random.then({pick(3), pick(1), moves});
  advance(random, 1, 23);
  advance(random, 5, 3);
  // Two finished horses in a row are passed over before post 4 makes the first of its 24 advances.
  random.then({pick(3), pick(1), pick(4), moves});
  advance(random, 4, 23);
}
// One step per horse that gets its advance draw, whether it moves or stays: 5 + 1 + 24 + 1 + 23 +
// 3 + 1 + 23. Change this together with the script above.
constexpr int steps_of_race_3_1_4 = 81;

TEST(RunRace, RunsFromTheSetUpToThePayouts) {
  testing::watched_race race;
  // What the last race left behind.
  race.records().add_record(records::won_bet{4, records::odds_kind::win, 2});
  race.records().add_record(horse_result{5, finish_mark::w});
  race.records().add_record(horse_position{5, 20});
  // One winner on post 3, one on the pair of first and second, and one loser, since post 2 never
  // reaches the line.
  race.records().add_record_first(bet{1, bet_kind::w(3), 2});
  race.records().add_record_first(bet{2, bet_kind::q(13), 10});
  race.records().add_record_first(bet{3, bet_kind::s(2), 2});
  script_race_3_1_4(race.random());
  race.script().press(enter);

  run_race(race.g);

  EXPECT_EQ(race.random().left(), 0u) << "the race went on after the third finisher";
  EXPECT_EQ(race.script().left(), 0u);
  std::vector<std::int16_t> steps(steps_of_race_3_1_4);
  // The pacer must be called once per step, with the numbers 1 to 81 and no gap for the repeated
  // picks.
  std::iota(steps.begin(), steps.end(), 1);
  EXPECT_EQ(race.pacer.steps, steps);

  const auto& at_prompt = race.keys.at_first_key;
  ASSERT_EQ(at_prompt.size(), 16u);
  // A lane keeps its post number at both ends. A finished horse shows its mark in place of the
  // glyph, and the horses still running stay where the race left them.
  EXPECT_EQ(track_rows(at_prompt), (std::vector<std::string>{
                                       std::string(track_top),
                                       "│        ││1                        P1 │",
                                       "│        ││2     ►                  |2 │",
                                       "│        ││3                        W3 │",
                                       "│        ││4                        S4 │",
                                       "│        ││5   ►                    |5 │",
                                       std::string(panel_bottom),
                                   }));
  EXPECT_EQ(at_prompt[15], " Press Enter for Tote Board             ");

  EXPECT_EQ(
      race.records().all<horse_result>(),
      (std::list<horse_result>{{3, finish_mark::w}, {1, finish_mark::p}, {4, finish_mark::s}}));
  // An advance moves the horse's record to the back, so the list is ordered by each horse's last
  // move: post 2 stopped first and post 4 moved last.
  EXPECT_EQ(race.records().all<horse_position>(),
            (std::list<horse_position>{{2, 6}, {3, 25}, {1, 25}, {5, 4}, {4, 25}}));
  EXPECT_EQ(track_rows(platform::screen_lines(race.platform.screen))[0],
            "│        │┌──────── Tote Board ────────┐");

  // Settling removes the losing bet as well as the two that won.
  EXPECT_TRUE(race.records().all<bet>().empty());
  // Player 4's win from the last race is gone.
  EXPECT_EQ(race.records().all<records::won_bet>(),
            (std::list<records::won_bet>{{2, records::odds_kind::quinella, 13},
                                         {1, records::odds_kind::win, 3}}));
  // Winnings include the stake: 2 at odds of 1 pays 4, and 10 at odds of 4 pays 50. The bookie
  // stands at minus their sum, 54.
  EXPECT_EQ(records::get_winnings(race.records(), 1), 4);
  EXPECT_EQ(records::get_winnings(race.records(), 2), 50);
  EXPECT_EQ(race.records().first_record<records::bookie>()->amount, -54);
  EXPECT_EQ(race.platform.screen.beeps(), 0u);
}

TEST(RunRace, KeysTypedWhileTheHorsesRanAreDroppedWhenTheyFinish) {
  testing::watched_race race;
  script_race_3_1_4(race.random());
  race.script().press(enter);

  run_race(race.g);

  ASSERT_EQ(race.keys.discards.size(), 1u);
  const auto& dropped = race.keys.discards.front();
  // No key had been read when the buffer was emptied, so the key that ends the prompt has to be a
  // fresh one.
  EXPECT_EQ(dropped.keys_read_before, 0u);
  // After the last step and before the prompt: the finish is on the track, the prompt is not
  // yet written.
  EXPECT_EQ(race.pacer.steps.size(), static_cast<std::size_t>(steps_of_race_3_1_4));
  EXPECT_EQ(track_rows(dropped.screen), track_rows(race.keys.at_first_key));
  EXPECT_NE(dropped.screen[15], race.keys.at_first_key[15]);
  EXPECT_EQ(race.keys.at_first_key[15], " Press Enter for Tote Board             ");
}

TEST(RunRace, SetUpDrawsTheLanesAndTheFinishMarks) {
  testing::watched_race race;
  race.random() = platform::scripted_random(11);
  // Step 1 moves nobody, so the screen after it still shows the lanes as the set-up drew them. The
  // script settles that step alone.
  race.random().then({pick(2), stays});
  // The bare subscript is there to create the entry for step 1. It has to come before run_race, as
  // the screen read below is stored under that key.
  race.pacer.after_step[1];
  race.script().press(enter);

  run_race(race.g);

  EXPECT_EQ(track_rows(race.pacer.after_step[1]), (std::vector<std::string>{
                                                      std::string(track_top),
                                                      "│        ││1►                       |1 │",
                                                      "│        ││2►                       |2 │",
                                                      "│        ││3►                       |3 │",
                                                      "│        ││4►                       |4 │",
                                                      "│        ││5►                       |5 │",
                                                      std::string(panel_bottom),
                                                  }));
  // The grid of the bets fills the title panel as the race starts.
  EXPECT_EQ(race.keys.at_first_key[1], "│        ││ 1 2 3 4 5 Quinellas        │");
}

TEST(RunRace, AnyKeyEndsTheFinishPrompt) {
  struct key_case {
    std::string name;
    // A plain function pointer is enough because none of the lambdas below captures anything.
    void (*press)(platform::scripted_keyboard&);
  };
  const key_case cases[] = {
      {"Enter", [](platform::scripted_keyboard& k) { k.press(enter); }},
      {"a letter", [](platform::scripted_keyboard& k) { k.type("x"); }},
      {"Esc", [](platform::scripted_keyboard& k) { k.press(escape); }},
      {"an extended key", [](platform::scripted_keyboard& k) { k.press_extended(scan::up); }},
  };
  for (const key_case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::watched_race race;
    // Post 1 comes in second in the script, so this place bet wins. The 10 paid at the end shows
    // that the race went on to settle whichever key was pressed.
    race.records().add_record_first(bet{1, bet_kind::p(1), 2});
    script_race_3_1_4(race.random());
    c.press(race.script());

    run_race(race.g);

    // Nothing may be left over, which also covers a key that reaches the program as more than one
    // code.
    EXPECT_EQ(race.script().left(), 0u);
    EXPECT_TRUE(race.records().all<bet>().empty());
    EXPECT_EQ(records::get_winnings(race.records(), 1), 10);
  }
}

// The positions of a race that has just been set up, on the track panel as laid out.
void start_positions(testing::watched_race& race) {
  // Only the records are made here; nothing is drawn. A race entered midway and a direct race_step
  // both need them, as neither goes through the set-up.
  for (records::post_number k = 1; k <= 5; ++k)
    race.records().add_record_first(horse_position{k, start_column});
}

TEST(RunRace, ACancelledRaceDropsTheKeysTypedWhileItRan) {
  testing::watched_race race;
  start_positions(race);
  race.random().then({pick(1), moves});

  // Step 32767 is run in full, then the counter overflows and the race is called off. The keys are
  // dropped on this way out too.
  run_race(race.g, 32767);

  ASSERT_EQ(race.keys.discards.size(), 1u);
  EXPECT_EQ(race.pacer.steps.size(), 1u);
}

TEST(RunRace, StepCounterWrapsAfterStep32767AndCancelsTheRace) {
  testing::watched_race race;
  start_positions(race);
  race.records().add_record_first(bet{2, bet_kind::w(1), 10});
  race.random().then({pick(1), moves});

  // The counter is a signed 16-bit number: one past 32767 it becomes -32768, which is outside the
  // range of a running race.
  run_race(race.g, 32767);

  EXPECT_EQ(race.pacer.steps, (std::vector<std::int16_t>{32767}));
  EXPECT_EQ(race.random().left(), 0u);
  EXPECT_EQ(race.platform.screen.beeps(), 1u);
  EXPECT_EQ(race.platform.screen.current_window(), 11);
  // Lane numbers are absent because the set-up was skipped, and only post 1 shows a glyph, at
  // column 2 where its move drew it. The message is 28 characters wide at the panel's edge, so the
  // word breaks there.
  EXPECT_EQ(track_rows(platform::screen_lines(race.platform.screen)),
            (std::vector<std::string>{
                std::string(track_top),
                "│        ││  ►                         │",
                "│        ││** The race has been cancell│",
                "│        ││ed                          │",
                "│        ││                            │",
                "│        ││                            │",
                std::string(panel_bottom),
            }));
  // A cancelled race settles nothing: the bet stays on the books and no win is recorded.
  EXPECT_EQ(race.records().all<bet>(), (std::list<bet>{{2, bet_kind::w(1), 10}}));
  EXPECT_TRUE(race.records().all<records::won_bet>().empty());
}

TEST(RunRace, ThirdFinisherInStep32767DoesNotSaveTheRace) {
  testing::watched_race race;
  // Posts 3 and 1 are already in, and post 4 needs one more advance to become the third finisher.
  for (const horse_position& p :
       {horse_position{1, 25}, horse_position{2, 1}, horse_position{3, 25}, horse_position{4, 24},
        horse_position{5, 1}}) {
    race.records().add_record(p);
  }
  race.records().add_record(horse_result{3, finish_mark::w});
  race.records().add_record(horse_result{1, finish_mark::p});
  race.records().add_record_first(bet{2, bet_kind::s(4), 10});
  race.random().then({pick(4), moves});

  run_race(race.g, 32767);

  // The last step still counts in the results, but the wrapped counter outweighs the third
  // finisher, so there is no prompt and no payout.
  EXPECT_EQ(race.records().all<horse_result>().back(), (horse_result{4, finish_mark::s}));
  EXPECT_EQ(race.platform.screen.beeps(), 1u);
  EXPECT_TRUE(race.keys.at_first_key.empty()) << "the finish prompt was shown";
  EXPECT_EQ(race.records().all<bet>(), (std::list<bet>{{2, bet_kind::s(4), 10}}));
  EXPECT_EQ(records::get_winnings(race.records(), 2), 0);
}

TEST(RunRace, RaceWithoutThirdFinisherIsCancelledAfter32767Steps) {
  testing::watched_race race;
  race.records().add_record_first(bet{5, bet_kind::q(45), 2});
  // One pick and one refused advance for each step up to the limit. Starting without a counter,
  // this race goes through the set-up and uses up the whole range from 1 to 32767.
  for (int i = 0; i < 32767; ++i)
    race.random().then({pick(1), stays});

  run_race(race.g);

  ASSERT_EQ(race.pacer.steps.size(), 32767u);
  EXPECT_EQ(race.pacer.steps.back(), 32767);
  EXPECT_EQ(race.random().left(), 0u);
  EXPECT_EQ(race.platform.screen.beeps(), 1u);
  EXPECT_EQ(race.records().all<bet>(), (std::list<bet>{{5, bet_kind::q(45), 2}}));
  for (const horse_position& p : race.records().all<horse_position>())
    EXPECT_EQ(p.column, start_column) << "post " << p.post;
}

TEST(RunRace, CounterOutsideThePhasesCancelsAtOnce) {
  for (const std::int16_t counter : {std::int16_t{-2}, std::int16_t{-32768}}) {
    SCOPED_TRACE(counter);
    testing::watched_race race;
    start_positions(race);

    // The counter is judged before anything else happens: no draw is taken and no step is paced.
    run_race(race.g, counter);

    EXPECT_EQ(race.platform.screen.beeps(), 1u);
    EXPECT_TRUE(race.pacer.steps.empty());
    EXPECT_EQ(race.random().taken(), 0u);
    // Only the first line of the message is searched for, since the panel's edge splits the last
    // word.
    EXPECT_NE(platform::screen_text(race.platform.screen).find("** The race has been cancell"),
              std::string::npos);
  }
}

TEST(RunRace, PickedPostWithoutAHorseCancelsTheRace) {
  testing::watched_race race;
  race.records().remove_record(records::horse_id{5, 5});
  // A pick without an advance draw: the race must stop as soon as it finds post 5 empty, before it
  // asks for another number or paces the step.
  race.random().then({pick(5)});

  run_race(race.g);

  EXPECT_EQ(race.platform.screen.beeps(), 1u);
  EXPECT_TRUE(race.pacer.steps.empty());
  EXPECT_EQ(race.random().left(), 0u);
}

TEST(RaceStep, MovesWithProbabilitySpeedOverAThousand) {
  struct step_case {
    records::speed_value speed;
    double r;
    bool advances;
  };
  // A horse moves when r is below speed / 1000. Speed 50 puts the limit at 0.05, so 0.0499 moves
  // and 0.0501 does not; for 99 it lies at 0.099. A draw exactly on the limit is not covered.
  const step_case cases[] = {
      {50, 0.0, true},    {50, 0.0499, true},  {50, 0.0501, false},
      {99, 0.0985, true}, {99, 0.0995, false}, {72, 0.999, false},
  };
  for (const step_case& c : cases) {
    SCOPED_TRACE("speed " + std::to_string(c.speed) + ", r " + std::to_string(c.r));
    testing::watched_race race;
    start_positions(race);
    // race_step is told which post to move, so the advance draw is the one number it needs.
    race.random().then(c.r);
    const std::vector<platform::cell> before = race.platform.screen.cells();

    race_step(race.g, 2, c.speed);

    const auto column =
        race.records()
            .first_record<horse_position>([](const horse_position& p) { return p.post == 2; })
            ->column;
    EXPECT_EQ(column, c.advances ? 2 : 1);
    if (c.advances) {
      // A blank where the glyph was and the glyph one column on, in the lane of post 2.
      EXPECT_EQ(race.platform.screen.at(10, 12).character, ' ');
      EXPECT_EQ(race.platform.screen.at(10, 13).character, horse_glyph);
      EXPECT_EQ(race.records().all<horse_position>().back(), (horse_position{2, 2}));
    } else {
      // The whole screen is compared, so even a redraw of the glyph with other attributes would
      // show up if the cell changed.
      EXPECT_EQ(race.platform.screen.cells(), before) << "a step that moved nobody wrote";
    }
  }
}

TEST(RaceStep, TwentyFourAdvancesReachTheFinishLine) {
  testing::watched_race race;
  start_positions(race);
  for (int i = 0; i < 23; ++i) {
    race.random().then(moves);
    race_step(race.g, 2, 61);
  }
  // After 23 advances post 2 stands at column 24, one short of the line, and has no result yet.
  EXPECT_TRUE(race.records().all<horse_result>().empty());
  EXPECT_EQ(race.platform.screen.at(10, 11 + 24).character, horse_glyph);

  race.random().then(moves);
  race_step(race.g, 2, 61);

  EXPECT_EQ(race.records().all<horse_result>(), (std::list<horse_result>{{2, finish_mark::w}}));
  // The last advance clears the glyph as usual, but the cell on the line gets the mark instead of
  // a new glyph.
  EXPECT_EQ(race.platform.screen.at(10, 11 + 24).character, ' ');
  EXPECT_EQ(race.platform.screen.at(10, 11 + 25).character, 'W');
}

}  // namespace
}  // namespace hooves::race

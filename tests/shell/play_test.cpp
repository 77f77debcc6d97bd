// One game as the programs play it: a new one, or a saved one put in place and picked up.

#include "shell/play.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/platform_error.h"
#include "records/constant_tables.h"
#include "saving/saved_game_json.h"
#include "shell_screen.h"

namespace hooves::shell {
namespace {

using platform::input_closed;
using testing::between_races;
using testing::headless_game;

// A game saved between races, with two named players and a race settled.
saving::saved_game a_saved_game() {
  between_races earlier;
  saving::saved_game saved{earlier.h.records(), {"Anna", "", "Cy"}, {}, {}};
  saved.tally.races = 3;
  saved.tally.of(1).staked = 40;
  return saved;
}

TEST(Play, ASavedGameIsPutInPlaceBeforeItsWelcome) {
  const saving::saved_game saved = a_saved_game();
  headless_game h;
  h.random() = platform::scripted_random(7);
  EXPECT_THROW(play(h.g, saved), input_closed);
  EXPECT_EQ(h.g.tally, saved.tally);
  EXPECT_EQ(h.g.player_names[0], "Anna");
  EXPECT_EQ(h.g.player_names[1], "");
  EXPECT_EQ(h.g.player_names[2], "Cy");
  // The saved field stands: the welcome of a picked-up game draws none.
  EXPECT_EQ(h.records().all<records::horse_id>(), saved.records.all<records::horse_id>());
  EXPECT_EQ(h.records().all<records::horse_odds>(), saved.records.all<records::horse_odds>());
  EXPECT_NE(h.text().find("Welcome to Marvane Downs!"), std::string::npos) << h.text();
}

TEST(Play, ANewGameDrawsItsFirstFieldAndKeepsTheNamesAndTallyItHas) {
  headless_game h;
  h.random() = platform::scripted_random(7);
  name_players(h.g, std::vector<std::string>{"Bo"});
  h.g.tally.races = 2;
  const tally before = h.g.tally;
  EXPECT_THROW(play(h.g, std::nullopt), input_closed);
  EXPECT_EQ(h.g.tally, before);
  EXPECT_EQ(h.g.player_names[0], "Bo");
  EXPECT_EQ(h.records().all<records::horse_id>().size(), 5u);
  EXPECT_NE(h.text().find("Welcome to Marvane Downs!"), std::string::npos) << h.text();
}

}  // namespace
}  // namespace hooves::shell

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "platform/pc_keys.h"
#include "records/record_kinds.h"
#include "records/record_store.h"
#include "table_fixture.h"

namespace hooves::testing {
namespace {

namespace pc = platform::pc_keys;

json key(std::uint8_t code) {
  return {{"type", "key"}, {"code", code}};
}
json extended(std::uint8_t scan) {
  return {{"type", "key"}, {"code", 0}, {"scan", scan}};
}

// Five phones at one table, the game hosted headless: they join, bet in turn, run a race, and
// one of them drops off and comes back.
class TableNight : public ::testing::Test {
 protected:
  void SetUp() override {
    host.start();
    // The welcome screen waits for a key from the host's own keyboard.
    step([&] { host.keys.push(platform::key_stroke::ordinary(pc::enter)); });
    for (std::size_t i = 0; i < names.size(); ++i) {
      phones[i] = std::make_unique<table_client>(host.net.port());
      ASSERT_TRUE(phones[i]->connect());
      phones[i]->send({{"type", "join"}, {"code", "WXYZ"}, {"name", names[i]}});
      const auto seated = phones[i]->message_of("seated");
      ASSERT_TRUE(seated) << names[i];
      EXPECT_EQ(seated->at("seat"), static_cast<int>(i) + 1) << names[i];
      tokens[i] = seated->at("token").get<std::string>();
    }
    expect_every_copy_equal("after the joins");
  }

  // Does something and waits until the game has taken what it gave and waits again.
  void step(const std::function<void()>& act) {
    const std::uint64_t before = host.keys.waits();
    act();
    ASSERT_TRUE(host.keys.settled_after(before)) << "the game did not take the key";
  }

  void expect_every_copy_equal(const std::string& when) {
    const auto cells = host.cells();
    const int cursor = host.cursor();
    for (std::size_t i = 0; i < phones.size(); ++i) {
      EXPECT_TRUE(phones[i]->shows(cells, cursor)) << names[i] << "'s phone, " << when;
    }
  }

  // A phone's key, with every phone's copy of the screen checked afterwards.
  void press(std::size_t phone, const json& message, const std::string& what) {
    step([&] { phones[phone]->send(message); });
    expect_every_copy_equal(what);
  }

  std::size_t bets() { return host.g.records.all<records::bet>().size(); }

  hosted_game host;
  std::array<std::string, 5> names = {"Anna", "Bo", "Cy", "Dee", "Eve"};
  std::array<std::unique_ptr<table_client>, 5> phones;
  std::array<std::string, 5> tokens;
};

TEST_F(TableNight, PhonesBetInTurnAndRunARace) {
  for (std::size_t p = 0; p < phones.size(); ++p) {
    const std::string who = names[p];
    const std::size_t other = (p + 1) % phones.size();
    // Any key in the main menu opens the phone's own turn.
    press(p, key(pc::enter), who + " opens the turn");
    EXPECT_EQ(host.seats.now().now, host::phase::turn);
    EXPECT_EQ(host.seats.now().player, static_cast<int>(p) + 1);
    const auto told = phones[other]->message_of("table", phones[other]->texts() - 1);
    ASSERT_TRUE(told);
    EXPECT_EQ(phones[other]->last_of("table")->at("turn"), who + " is betting");

    // Another phone's key is refused and changes nothing.
    const std::size_t texts = phones[other]->texts();
    phones[other]->send(extended(pc::scan::down));
    const auto refused = phones[other]->message_of("refused", texts);
    ASSERT_TRUE(refused) << names[other];
    EXPECT_EQ(refused->at("reason"), who + " is betting");

    // Win, the first horse, then Esc ends the turn.
    const std::size_t before = bets();
    press(p, key(pc::enter), who + " picks Win");
    press(p, key(pc::enter), who + " picks a horse");
    EXPECT_EQ(bets(), before + 1) << who;
    press(p, key(pc::escape), who + " ends the turn");
    EXPECT_EQ(host.seats.now().now, host::phase::main_menu);
  }
  EXPECT_EQ(bets(), 5u);

  // Run Race waits until everyone is ready.
  const std::size_t texts = phones[0]->texts();
  phones[0]->send({{"type", "run"}});
  const auto not_yet = phones[0]->message_of("refused", texts);
  ASSERT_TRUE(not_yet);
  EXPECT_EQ(not_yet->at("reason"), "not everyone is ready");
  for (auto& phone : phones)
    phone->send({{"type", "ready"}, {"ready", true}});
  ASSERT_TRUE(phones[4]->message_of("table", 0));
  for (int tries = 0; tries < 100 && !phones[2]->last_of("table")->at("everyoneReady"); ++tries) {
    std::this_thread::sleep_for(10ms);
  }
  press(2, {{"type", "run"}}, "the race is run");
  EXPECT_EQ(host.seats.now().now, host::phase::race);
  // Any seated phone takes the race on to the tote board and back to the main menu.
  press(4, key(pc::enter), "the tote board");
  EXPECT_EQ(bets(), 0u) << "every bet is settled";
  EXPECT_EQ(host.seats.now().now, host::phase::main_menu);
  EXPECT_FALSE(phones[0]->last_of("table")->at("everyoneReady")) << "a new race needs new marks";
}

TEST_F(TableNight, ADroppedPhoneGetsItsSeatBack) {
  press(1, key(pc::enter), "Bo opens the turn");
  phones[1]->drop();
  // Its seat waits for its token: a newcomer gets none of the five.
  table_client stranger(host.net.port());
  ASSERT_TRUE(stranger.connect());
  stranger.send({{"type", "join"}, {"code", "WXYZ"}, {"name", "Zed"}});
  const auto full = stranger.message_of("refused");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->at("reason"), "every seat is taken");

  phones[1] = std::make_unique<table_client>(host.net.port());
  ASSERT_TRUE(phones[1]->connect());
  phones[1]->send({{"type", "rejoin"}, {"token", tokens[1]}});
  const auto seated = phones[1]->message_of("seated");
  ASSERT_TRUE(seated);
  EXPECT_EQ(seated->at("seat"), 2);
  EXPECT_EQ(seated->at("name"), "Bo");
  expect_every_copy_equal("after Bo came back");
  // It is still Bo's turn, and Bo's phone plays it.
  const std::size_t before = bets();
  press(1, key(pc::enter), "Bo picks Win");
  press(1, key(pc::enter), "Bo picks a horse");
  EXPECT_EQ(bets(), before + 1);
}

TEST_F(TableNight, TheGameHasThePhonesNames) {
  const auto listed = phones[0]->last_of("table");
  ASSERT_TRUE(listed);
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(listed->at("seats").at(i).at("name"), names[i]);
  }
  EXPECT_EQ(host.seats.names()[2], "Cy");
}

}  // namespace
}  // namespace hooves::testing

#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <variant>

#include "game/game.h"
#include "platform/headless.h"
#include "platform/pc_keys.h"
#include "platform/platform_error.h"
#include "records/bet_kind.h"
#include "records/record_kinds.h"

namespace hooves::testing {

// Key codes handed out in order, with checks in between that run when the game asks for the
// key after them: a check sees the game exactly as it stands while it waits for that key.
class checked_keyboard final : public platform::keyboard {
 public:
  using check = std::function<void()>;

  std::uint8_t read_key() override {
    while (!steps_.empty() && std::holds_alternative<check>(steps_.front())) {
      const check run = std::get<check>(steps_.front());
      steps_.pop_front();
      run();
    }
    if (steps_.empty()) throw platform::input_closed("the game script ran out");
    const std::uint8_t code = std::get<std::uint8_t>(steps_.front());
    steps_.pop_front();
    return code;
  }

  checked_keyboard& press(std::uint8_t code) {
    steps_.emplace_back(code);
    return *this;
  }
  checked_keyboard& press_extended(std::uint8_t scan_code) {
    return press(platform::pc_keys::extended_prefix).press(scan_code);
  }
  checked_keyboard& then(check run) {
    steps_.emplace_back(std::move(run));
    return *this;
  }
  std::size_t left() const { return steps_.size(); }

 private:
  std::deque<std::variant<std::uint8_t, check>> steps_;
};

// A whole game on headless services: the keys and checks of a script, and random numbers
// from a seed.
struct scripted_session {
  explicit scripted_session(std::uint64_t seed) : random(seed) {}

  platform::text_screen screen;
  checked_keyboard keys;
  platform::scripted_random random;
  platform::memory_file_reader files;
  platform::counting_pacer pace;
  game g{platform::services{
      .screen = screen, .keys = keys, .random = random, .files = files, .pace = pace}};
};

// Writes the keys of a game played through its menus, and keeps what the bets placed so far
// should be. Every menu is reached with Home and Down, wherever its bar was left.
class game_script {
 public:
  explicit game_script(checked_keyboard& keys) : keys_(keys) {}

  // The index of a menu item, counted from 0.
  void choose(int index) {
    keys_.press_extended(platform::pc_keys::scan::home);
    for (int i = 0; i < index; ++i)
      keys_.press_extended(platform::pc_keys::scan::down);
    keys_.press(platform::pc_keys::enter);
  }

  void welcome() { keys_.press(platform::pc_keys::enter); }
  void start_turn(records::player_number player) {
    choose(player);
    player_ = player;
  }
  void win(records::post_number post) { bet(0, post - 1, records::bet_kind::w(post)); }
  void place(records::post_number post) { bet(1, post - 1, records::bet_kind::p(post)); }
  void show(records::post_number post) { bet(2, post - 1, records::bet_kind::s(post)); }
  // The k-th line of the quinella menu, 1 to 10.
  void quinella(int line, records::entry_number pair) {
    bet(3, line - 1, records::bet_kind::q(pair));
  }
  // The i-th betting unit, 0 to 3: $2, $10, $20, $100.
  void unit(int index) {
    constexpr std::array<records::dollars, 4> units = {2, 10, 20, 100};
    choose(5);
    choose(index);
    units_[static_cast<std::size_t>(player_)] = units[static_cast<std::size_t>(index)];
  }
  void end_turn() { keys_.press(platform::pc_keys::escape); }
  // Leaving ends the turn after its "press Enter".
  void leave() {
    choose(4);
    keys_.press(platform::pc_keys::enter);
    units_[static_cast<std::size_t>(player_)] = 2;
  }
  // The race, and the key that brings the tote board; the race's bets are forgotten.
  void run_race() {
    choose(0);
    keys_.press(platform::pc_keys::enter);
    bets_.clear();
  }
  void main_command(int index) { choose(index); }
  void quit() { keys_.press(platform::pc_keys::escape).press('y'); }
  void check(checked_keyboard::check run) { keys_.then(std::move(run)); }

  // The bets placed since the last race, newest first, as the turns above place them.
  const std::list<records::bet>& expected_bets() const { return bets_; }

 private:
  void bet(int action, int line, const records::bet_kind& kind) {
    choose(action);
    choose(line);
    for (const records::bet& open : bets_) {
      if (open.player == player_ && open.kind == kind) return;
    }
    bets_.push_front({player_, kind, units_[static_cast<std::size_t>(player_)]});
  }

  checked_keyboard& keys_;
  records::player_number player_ = 1;
  std::array<records::dollars, 6> units_ = {2, 2, 2, 2, 2, 2};
  std::list<records::bet> bets_;
};

}  // namespace hooves::testing

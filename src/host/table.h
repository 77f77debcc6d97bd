#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "host/countdown.h"
#include "host/seats.h"
#include "host/turn_rules.h"
#include "platform/move_inbox.h"
#include "platform/phase_watcher.h"
#include "platform/queued_keyboard.h"
#include "platform/table_move.h"
#include "platform/table_view.h"

namespace hooves::host {

// The table between the game's thread and the network's: the seats, where the game is, the
// game's newest view, and the phones' moves on their way to the game. A move is judged when it
// comes, by where the game waits, and is then the game's to apply and answer. Every call is
// thread-safe.
class table final : public platform::phase_watcher, public platform::view_sink {
 public:
  // How long the race waits once every seated player is here and Ready.
  static constexpr std::chrono::milliseconds race_countdown = std::chrono::seconds(5);
  // How long a wait for any key at a table waits before it goes on by itself.
  static constexpr std::chrono::milliseconds continue_wait = std::chrono::seconds(8);

  table(std::string join_code, const std::array<std::string, seat_count>& names,
        platform::move_inbox& moves, std::chrono::milliseconds countdown_length = race_countdown,
        std::chrono::milliseconds continue_length = continue_wait);

  // How long a seat whose phone is away waits for that phone before anyone may take it.
  static constexpr std::chrono::seconds default_seat_hold = std::chrono::minutes(2);

  const std::string& join_code() const { return code_; }
  void hold_seats_for(std::chrono::seconds hold);
  // Called, outside the table's lock, whenever what the pages show apart from the screen has
  // changed.
  void on_change(std::function<void()> changed);
  // Called, on the countdown's thread, when the countdown to a race has run out with everyone
  // still Ready in the main menu: the game is to run the race.
  void on_race_due(std::function<void()> due);

  // The network's side. A claim's refusal is none when the request was taken.
  seat_claim join(const std::string& name);
  seat_claim rejoin(std::string_view token);
  void leave(int seat);
  void give_up(int seat);
  // The host's keyboard locks the table to new players, or opens it again; a name a seat
  // already has still finds its seat.
  void toggle_lock();
  // Whether the seat is still the one a phone was given with that token: not once the host has
  // freed it.
  bool holds(int seat, std::string_view token) const;
  void set_ready(int seat, bool ready);
  // A seated phone's move: refused at once (told is called before this returns), or handed to
  // the game, which answers on its own thread once it has applied it.
  void phone_move(int seat, const platform::table_move& move,
                  const platform::move_inbox::answer& told);
  // A seated phone's Continue: the welcome's or a race's wait for any key goes on; anywhere
  // else nothing happens.
  void phone_continue(int seat);
  // What a phone is told when it has its seat.
  std::string seated_text(const seat_claim& claim) const;
  // The table as a seat's phone sees it (seat 1 to 5), or a shared screen (seat 0, with the
  // join code), as JSON.
  std::string status_text(int seat) const;

  // The game's side. The game waits for a key on that keyboard, and has taken one.
  void game_waits(platform::queued_keyboard& keys);
  void game_took_key();
  // Where the game now waits; the ready marks go once a race is over.
  void entered(phase now, int player) override;
  void show_view(platform::table_view now) override;
  moment now() const;
  // The players' names, as phones have given them.
  std::array<std::string, seat_count> names() const;

 private:
  void changed();
  // With the lock held: the countdown runs while the main menu waits with everyone Ready.
  void count_down();
  void countdown_over();
  // With the lock held: whether the game's wait is one a phone or the clock may end: the
  // welcome's, or one of a race's.
  bool may_continue() const;
  // With the lock held: ends the wait with Enter.
  void go_on();

  const std::string code_;
  platform::move_inbox& moves_;
  mutable std::mutex mutex_;
  seating seats_;
  moment moment_;
  platform::table_view view_;
  std::function<void()> changed_;
  std::function<void()> race_due_;
  countdown countdown_;
  platform::queued_keyboard* waiting_keys_ = nullptr;
  bool seen_main_menu_ = false;
  countdown continue_countdown_;
  std::chrono::seconds seat_hold_ = default_seat_hold;
  bool locked_ = false;
};

}  // namespace hooves::host

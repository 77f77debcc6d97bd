#pragma once

#include <array>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "host/seats.h"
#include "host/turn_rules.h"
#include "platform/key_stroke.h"
#include "platform/phase_watcher.h"
#include "platform/queued_keyboard.h"

namespace hooves::host {

// The table between the game's thread and the network's: the seats, where the game is, and the
// phones' keys waiting for the game. A phone's key is let through only while the game waits
// for one, and is judged then by where the game is, so a key typed ahead cannot act in a
// screen it was not meant for. Every call is thread-safe.
class table final : public platform::phase_watcher {
 public:
  table(std::string join_code, const std::array<std::string, seat_count>& names,
        platform::queued_keyboard& keys);

  const std::string& join_code() const { return code_; }
  // Called, outside the table's lock, whenever what the seats' list shows has changed.
  void on_change(std::function<void()> changed);

  // The network's side. A refusal is empty when the request was taken.
  seat_claim join(const std::string& name);
  seat_claim rejoin(std::string_view token);
  void leave(int seat);
  void set_ready(int seat, bool ready);
  std::string phone_key(int seat, const platform::key_stroke& key);
  std::string phone_run(int seat);
  // What a phone is told when it has its seat.
  std::string seated_text(const seat_claim& claim) const;
  // The seats and the turn as JSON; with the join code for the shared screen.
  std::string status_text(bool with_code) const;

  // The game's side.
  void game_waits();
  void game_took_key();
  void discard_phone_keys();
  // Where the game now waits; the ready marks go once a race is over.
  void entered(phase now, int player) override;
  moment now() const;
  // The players' names, as phones have given them.
  std::array<std::string, seat_count> names() const;

 private:
  struct request {
    int seat = 0;
    bool run = false;
    platform::key_stroke key;
  };
  // With the lock held: hands the game the first waiting request that is still good.
  void release_one();
  std::string take(const request& asked);
  void changed();

  const std::string code_;
  platform::queued_keyboard& keys_;
  mutable std::mutex mutex_;
  seating seats_;
  moment moment_;
  std::deque<request> waiting_requests_;
  bool game_waiting_ = false;
  // Strokes handed to the keyboard and not read yet: the next request waits for them.
  std::size_t strokes_unread_ = 0;
  std::function<void()> changed_;
};

}  // namespace hooves::host
